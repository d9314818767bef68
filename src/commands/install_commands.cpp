// The installer, the configuration screen's changes and the host list's
// uninstall and reinstall, from the command line.
#include "commands/board_reading.h"
#include "commands/command_failure.h"
#include "commands/command_run.h"
#include "commands/command_values.h"
#include "commands/command_work.h"
#include "commands/config_fields.h"
#include "commands/dos_text.h"
#include "config/configfile.h"
#include "config/installer.h"
#include "hostlist/hostlist.h"
#include "platform/dos_names.h"

namespace zolk {

namespace {

// The module's entry on top of the host's list in that directory.
void addModuleEntry(CommandRun& run, CommandWork& work, const std::string& hostDir, const std::string& moduleDir) {
    // The old-content check covers the list that is about to change, before its side copy is made.
    const ListFiles files = hostListForAdding(hostDir);
    checkOldContent(run, files.list);
    // The first line is the command line for the module's directory, the second its title; the
    // title line is copied into a std::string because putOnTop takes strings.
    work.endIfFailed(putOnTop(work, files, moduleCommandLine(moduleDir), std::string(moduleTitleLine())));
}

std::string keyList() {
    std::string keys;
    // Joins the keys with ", " in table order, for example "host_dir, module_dir, ...".
    for (const ConfigField& field : configFields()) keys += (keys.empty() ? "" : ", ") + std::string(field.key);
    return keys;
}

}  // namespace

void install(CommandRun& run) {
    // Every refusal below comes before CommandWork exists, so a refused install writes nothing.
    if (run.fs.resolve(kConfigFile.name).exists && !run.request.force)
        failedOn(kConfigFile.name, "the configuration is there already; give --force to replace it");
    const ModuleDir module = installedModuleDir(run.fs);
    if (module.problem == ModuleDirProblem::onNoDrive)
        failedOn(module.directory, "the module's directory is on no drive of the drive table, so no DOS program "
                                   "can reach it; nothing was changed");
    if (module.problem == ModuleDirProblem::tooLong)
        failedOn(module.directory, "the module's directory is " + std::to_string(module.directory.size()) +
                                       " characters long; at most " + std::to_string(kModuleDirLimit.maxChars) +
                                       " fit before " + kModuleDirLimit.followedBy + " in 3RDPARTY.DAT");
    // Non-8.3 names only warn; the install goes on.
    for (const std::string& name : non83Parts(module.directory))
        warningLine(run.err, name + ", in the module's directory, is no DOS 8.3 name");
    // Named "--host-dir" in its messages because it comes from that option, not from a KEY=VALUE
    // item.
    const std::string hostDir = checkedPath(run.fs, installerHostDirectory, "--host-dir", run.request.hostDir, run.err);

    CommandWork work(run);
    checkOldContent(run, kConfigFile.name);
    // The module entry goes on the host list only after the configuration has been saved and
    // endIfFailed has returned, and never with --no-add.
    work.endIfFailed(saveConfigFile(work, kConfigFile.name, installedRecord(hostDir, module.directory)));
    if (!run.request.noAdd) addModuleEntry(run, work, hostDir, module.directory);
}

void configSet(CommandRun& run) {
    // Items apply in order to one record, so a later item for the same key overrides an earlier
    // one. Nothing is written until every item has passed.
    mytemps rec = readConfiguration(run.fs);
    for (const std::string& item : run.request.words) {
        const auto [key, value] = splitItem(item);
        const ConfigField* field = configField(key);
        if (!field) misused("the configuration has no key '" + key + "'; its keys are " + keyList());
        if (field->directory) {
            // What show gave is taken back as it stands, whatever it holds.
            char(&text)[80] = rec.*field->text;
            // A value equal to the field's current bytes skips the path checks, so show's output
            // can be set back even when it breaks the entry's rules. A value that cannot be
            // converted gives an empty optional and goes to checkedPath, which refuses it.
            if (dosTextOf(value) == fieldText(text)) continue;
            setField(text, checkedPath(run.fs, *field->directory, key, value, run.err));
        } else if (const bool on = switchValue(key, value); on != field->isOn(rec)) {
            field->turn(rec, on);
        }
    }
    CommandWork work(run);
    // The configuration screen writes the file under this name.
    checkOldContent(run, "zolkvals.cfg");
    // The record is saved even when no item changed anything.
    work.endIfFailed(saveConfigFile(work, "zolkvals.cfg", rec));
}

void uninstall(CommandRun& run) {
    const mytemps rec = readConfiguration(run.fs);
    // Asks only after the configuration has been read, so a broken configuration stops the command
    // before the question.
    confirmOrStop(run, "Take zolk out of tarq's 3RDPARTY.DAT?");
    const ListFiles files = hostListForRemoval(fieldText(rec.tarqsdir));
    CommandWork work(run);
    checkOldContent(run, files.list);
    // The entry to remove is found by the command line built from the module's directory, the same
    // text that addModuleEntry puts on top.
    work.endIfFailed(takeOut(work, files, moduleEntryRemoval(moduleCommandLine(fieldText(rec.zolksdir)))));
}

void reinstall(CommandRun& run) {
    const mytemps rec = readConfiguration(run.fs);
    CommandWork work(run);
    // Unlike install, this does not ask for confirmation and does not write the configuration; it
    // only puts the entry back on the host's list.
    addModuleEntry(run, work, fieldText(rec.tarqsdir), fieldText(rec.zolksdir));
}

}  // namespace zolk
