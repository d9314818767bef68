// The module's fourth-party list from the command line, numbered as its
// editor numbers it.
#include "files/board_files.h"
#include "commands/board_reading.h"
#include "commands/command_failure.h"
#include "commands/command_run.h"
#include "commands/command_values.h"
#include "commands/dos_text.h"
#include "fourth/fourth_list.h"

namespace zolk {

void fourthList(CommandRun& run) {
    // A list that is not there holds no entry: the editor would make it with
    // its header alone.
    DosFile list = openForReading(run.fs, kFourthList.name, OpenMode::readText, true);
    bool first = true;
    if (run.request.json) run.out << "[";
    FourthEntry entry;
    while (list && readFourthEntry(list, entry)) {
        if (run.request.json) {
            Json json = Json::object();
            json["number"] = entry.number;
            json["path"] = utf8Of(entry.path);
            json["name"] = entry.name ? Json(utf8Of(*entry.name)) : Json(nullptr);
            run.out << (first ? "\n" : ",\n") << json.dump(-1, ' ', false, Json::error_handler_t::replace);
        } else {
            run.out << entry.number << "\t" << shownText(entry.path) << "\t" << shownText(entry.name.value_or(""))
                    << "\n";
        }
        first = false;
    }
    if (list && list.failed()) failedOn(kFourthList.name, reasonText(list.error()));
    if (run.request.json) run.out << (first ? "]\n" : "\n]\n");
}

}  // namespace zolk
