/*
 * Lists the configuration's fields by their command names. A directory field carries its entry
 * rules and a pointer to its 80-byte array. A switch carries an isOn/turn pair, instantiated once
 * per member of mytemps.
 */
#include "commands/config_fields.h"

namespace zolk {

namespace {

template <auto Member>
bool isOn(const mytemps& rec) {
    // Any nonzero byte counts as on.
    return rec.*Member != 0;
}
template <auto Member>
void turn(mytemps& rec, bool on) {
    // Writes only 1 or 0, whatever value the byte held before.
    rec.*Member = on ? 1 : 0;
}

// In the order of the screen's items A to F.
const ConfigField kFields[] = {
    {"host_dir", &configHostDirectory, &mytemps::tarqsdir, nullptr, nullptr},
    {"module_dir", &configModuleDirectory, &mytemps::zolksdir, nullptr, nullptr},
    {"delay_file_copy", nullptr, nullptr, isOn<&mytemps::disableLoad>, turn<&mytemps::disableLoad>},
    {"use_drop_file", nullptr, nullptr, isOn<&mytemps::useDropFile>, turn<&mytemps::useDropFile>},
    {"kill_credits", nullptr, nullptr, isOn<&mytemps::nshowstart>, turn<&mytemps::nshowstart>},
    {"kill_goodbyes", nullptr, nullptr, isOn<&mytemps::nshowend>, turn<&mytemps::nshowend>},
};

}  // namespace

std::span<const ConfigField> configFields() { return kFields; }

// A case-sensitive linear search over the six fields; it returns nullptr for an unknown key.
const ConfigField* configField(const std::string& key) {
    for (const ConfigField& field : kFields)
        if (key == field.key) return &field;
    return nullptr;
}

}  // namespace zolk
