#pragma once
// The fields of the configuration that its screen shows and edits, by the
// names the commands give them.
#include <optional>
#include <span>
#include <string>

#include "config/mytemps.h"
#include "console/path_entry.h"

namespace zolk {

struct ConfigField {
    const char* key;  // "host_dir"
    // A directory is text; the rest are switches.
    const PathEntryUse* directory;  // the rules of its entry on the screen; null for a switch
    char (mytemps::*text)[80];
    bool (*isOn)(const mytemps& rec);
    void (*turn)(mytemps& rec, bool on);
};

std::span<const ConfigField> configFields();
const ConfigField* configField(const std::string& key);

}  // namespace zolk
