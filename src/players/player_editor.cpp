#include "players/player_editor.h"

#include "config/configfile.h"
#include "console/tarqout.h"
#include "files/board_files.h"
#include "platform/formatted_input.h"
#include "platform/keys.h"
#include "players/player_names.h"
#include "players/player_screen.h"
#include "players/record_merge.h"
#include "players/tarq_lookup.h"
#include "players/zolk_file.h"

namespace zolk {

namespace {

constexpr std::size_t kLongestNewName = sizeof(zolkUser::real_names) - 1;

// The screen's state from entry to Q: the configuration, read once, for the
// two directories; the held module record and its position; and the host
// record that the last lookup gave. The lookup and the delete are handed
// the name of the player on the screen.
class PlayerEditorScreen {
public:
    explicit PlayerEditorScreen(Dos& dos) : dos_(dos), cfg_(gettemps(dos, kCurrentDirectory)) {}

    void run() {
        Console& con = dos_.con;
        con.clrscr();
        con.cprintf("\n\r\n\r");
        drawEditorTitle(con);
        goTo(0);
        for (;;) {
            if (hasPlayer_)
                drawPlayerScreen(con, position_, player_, host_);
            else
                drawNoPlayerScreen(con);
            const int key = readCommandKey();
            con.setCursorShape(CursorShape::normal);
            if (key == 'Q') {
                if (!hasPlayer_ || writeBack()) return;
            } else if (hasPlayer_) {
                act(key);
            }
        }
    }

private:
    // One key without echo, in upper case. An extended key is taken whole
    // and does nothing.
    int readCommandKey() {
        const KeyPress press = dos_.con.getKey();
        return press.extended ? 0 : key::upperCase(press.code);
    }

    // Holds record p, or record 0 when there is no record p. With no record
    // read from the file the screen holds no player, so nothing that was not
    // read, nor a player just deleted, is ever written back.
    void goTo(int p) {
        position_ = p;
        RecordRead got = readZolkRecord(dos_, &cfg_, &player_, position_);
        if (got == RecordRead::noRecord) {
            position_ = 0;
            got = readZolkRecord(dos_, &cfg_, &player_, position_);
        }
        hasPlayer_ = got == RecordRead::read;
        if (!hasPlayer_) return;
        asRead_ = player_;
        host_ = gettarqstats(dos_, &cfg_, playerName(player_), host_);
    }

    // Writes what the operator changed, if anything. False when the write
    // failed: the edit stays on the screen, and the operator may try again.
    bool writeBack() {
        if (!hasChanges(asRead_, player_)) return true;
        const WriteBack outcome = saveChangedFields(dos_, &cfg_, asRead_, player_, position_);
        if (outcome == WriteBack::written) asRead_ = player_;
        return outcome != WriteBack::failed;
    }

    void act(int key) {
        switch (key) {
        case ']':
            if (writeBack()) goTo(position_ + 1);
            return;
        case '[':
            if (writeBack()) goTo(position_ == 0 ? getlastacc(dos_, &cfg_) : position_ - 1);
            return;
        case 'X':
            // The name as the screen shows it, the operator's change included.
            KillZolk(dos_, &cfg_, playerName(player_));
            goTo(position_);
            return;
        default:
            if (const PlayerLine* line = lineOfKey(key)) change(*line);
        }
    }

    void change(const PlayerLine& line) {
        if (line.kind == LineKind::flag) {
            std::int16_t& flag = player_.*line.number;
            flag = flag ? 0 : 1;
            return;
        }
        Console& con = dos_.con;
        TarqOut(con, line.prompt);
        if (line.kind == LineKind::real) {
            // A value that the screen cannot show in its place is refused.
            if (const auto value = cscanReal(con)) {
                if (fitsItsColumn(line, *value))
                    player_.*line.real = *value;
                else
                    con.putch('\a');
            }
        } else if (line.kind == LineKind::count) {
            if (const auto value = cscanInt16(con)) player_.*line.number = *value;
        } else if (line.kind == LineKind::name) {
            if (const auto name = cscanWord(con, kLongestNewName)) setPlayerName(player_, name->c_str());
        }
    }

    Dos& dos_;
    mytemps cfg_;
    int position_ = 0;
    zolkUser player_;   // as shown, with the operator's changes
    zolkUser asRead_;   // as read from the file, or as last written
    bool hasPlayer_ = false;
    tarquser host_;
};

}  // namespace

void PlayerEditor(Dos& dos) {
    PlayerEditorScreen screen(dos);
    screen.run();
}

}  // namespace zolk
