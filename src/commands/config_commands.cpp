// The configuration from the command line: show, set and install.
#include "commands/board_reading.h"
#include "commands/command_failure.h"
#include "commands/command_run.h"
#include "commands/command_values.h"
#include "commands/config_fields.h"
#include "commands/dos_text.h"
#include "platform/shown_text.h"

namespace zolk {

namespace {

// Directory fields become UTF-8 strings and switches become booleans. The keys keep the order of
// configFields() because Json is ordered.
Json configJson(const mytemps& rec) {
    Json json = Json::object();
    for (const ConfigField& field : configFields()) {
        if (field.directory)
            json[field.key] = utf8Of(fieldText(rec.*field.text));
        else
            json[field.key] = field.isOn(rec);
    }
    return json;
}

}  // namespace

void configShow(CommandRun& run) {
    const mytemps rec = readConfiguration(run.fs);
    // With --json, the whole record goes out as a single object and the text form is skipped.
    if (run.request.json) return writeJson(run.out, configJson(rec));
    for (const ConfigField& field : configFields()) {
        run.out << field.key << "=";
        // shownText, unlike utf8Of, writes control bytes as \xNN, for text meant for people to
        // read.
        if (field.directory)
            run.out << shownText(fieldText(rec.*field.text));
        else
            run.out << (field.isOn(rec) ? "yes" : "no");
        run.out << "\n";
    }
}

}  // namespace zolk
