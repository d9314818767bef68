// The player editor's changes from the command line: the fields named, and
// the delete.
#include "commands/board_reading.h"
#include "commands/command_failure.h"
#include "commands/command_run.h"
#include "commands/command_values.h"
#include "commands/command_work.h"
#include "commands/dos_text.h"
#include "commands/player_reading.h"
#include "commands/player_fields.h"
#include "players/player_names.h"
#include "players/record_merge.h"
#include "players/zolk_file.h"

namespace zolk {

// The records are dropped by the stored name of the player found, not by the typed word.
// findPlayer matches names through samePlayerName, so a spelling it accepts still drops the
// records under the stored name. The name is converted to UTF-8 only for the question.
void playersDelete(CommandRun& run) {
    const PlayerFiles files = playerFiles(run.fs);
    const FoundPlayer found = findPlayer(run.fs, files, run.request.words[0]);
    const std::string name = playerName(found.player);
    confirmOrStop(run, "Delete " + utf8Of(name) + " from ZOLKPPL.DAT?");
    CommandWork work(run);
    checkOldContent(run, files.module);
    int dropped = 0;
    work.endIfFailed(dropPlayerRecords(work, files.module, name, dropped));
    // findPlayer already found the player, so this catches the case where the drop itself matched
    // no record.
    if (dropped == 0) failedOn(files.module, "no player is named " + run.request.words[0] + "; nothing was deleted");
}

}  // namespace zolk
