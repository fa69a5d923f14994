// Writes the fuzzer's seed corpus into the folder given: the new store of
// every program type (version 12) and hand-built files of older versions.
#include "../../tests/store/OptionFileBytes.h"

#include "store/KivraOptionStd.h"
#include "store/OptionFile.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

void Put(const std::string& sFolder, const std::string& sName, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(sFolder + "/" + sName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string sFolder = argv[1];
    for (int nType = 0; nType <= 5; ++nType) {
        CKivraOptionStd store(static_cast<NV_DRW_OPTION>(nType));
        Put(sFolder, "new-type" + std::to_string(nType) + ".opt", SaveOptionBytes(store));
    }
    optfile::Content c;
    c.names = {"한글", std::string(300, 'S')};
    for (const int nVersion : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})
        Put(sFolder, "v" + std::to_string(nVersion) + ".opt", optfile::Build(nVersion, c));
    c.layers = optfile::Records(53, 0);
    Put(sFolder, "v7-53-records-version0.opt", optfile::Build(7, c));
    return 0;
}
