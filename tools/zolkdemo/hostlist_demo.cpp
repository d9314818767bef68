#include <stdexcept>

#include "demo_writers_lists.h"
#include "files/list_rewrite.h"

void writeDemoHostList(const std::filesystem::path& tarqDir) {
    static constexpr const char* kLines[] = {
        "C:\\DOORS\\TARQ\\IGMS\\FISHING\\FISHING.EXE *\n",
        "`3Old Man `9Fishing `2Hole\n",
        "C:\\DOORS\\TARQ\\IGMS\\CASINO\\CASINO.EXE *\n",
        "`%The `4Lucky `%Casino\n",
        "C:\\DOORS\\TARQ\\IGMS\\SMITHY\\SMITHY.EXE *\n",
        "`6Grom's `8Smithy\n",
    };
    const zolk::DosFs fs(tarqDir.string());
    if (!zolk::writeWholeList(fs, "3RDPARTY.DAT", kLines))
        throw std::runtime_error("cannot write " + (tarqDir / "3RDPARTY.DAT").string());
}
