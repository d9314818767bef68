#include "support/module_setup.h"

#include "config/configfile.h"

namespace zolk::test {

void writeModuleConfig(Machine& m, const std::string& tarqsdir, const std::string& zolksdir) {
    mytemps rec{};
    mytset(&rec);
    setField(rec.tarqsdir, tarqsdir.c_str());
    setField(rec.zolksdir, zolksdir.c_str());
    ASSERT_EQ(encodeMytemps(rec).size(), 1112u);
    ASSERT_TRUE(writeConfigFile(m.fs, "ZOLKVALS.CFG", rec));
}

std::string screenText(const Screen& screen) {
    std::string text;
    for (int row = 1; row <= kScreenHeight; ++row) text += screen.rowText(row);
    return text;
}

std::string screenRow(const Screen& screen, int row) {
    std::string text = screen.rowText(row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace zolk::test
