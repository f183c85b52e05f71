// The configuration tables: the first byte picks the table the input replaces,
// the other six come from the shipped assets; the built tables are then checked.
#include <array>
#include <map>

#include "FuzzSupport.h"
#include "config/CheckTables.h"
#include "config/Tables.h"
#include "engine/io/Assets.h"
#include "engine/serial/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const auto shipped = [] {
        dkfuzz::FuzzEngine();
        std::map<std::string, cfg::ConfigDocument, std::less<>> docs;
        for (auto key : cfg::Tables::TableKeys) {
            const std::string file = "StreamingAssets/Configs/" + std::string(key) + ".json";
            docs[std::string(key)] = eng::ParseOrderedJsonText(eng::ReadTextFile(*eng::Assets().Find(file)), file);
        }
        return docs;
    }();
    const std::string_view replaced = cfg::Tables::TableKeys[data[0] % cfg::Tables::TableKeys.size()];
    const std::string text = dkfuzz::AsText(data + 1, size - 1);
    dkfuzz::ExpectCleanRejection("tables", [&] {
        const cfg::Tables tables([&](std::string_view key) {
            if (key == replaced) return eng::ParseOrderedJsonText(text, "Configs/" + std::string(key) + ".json");
            return shipped.find(key)->second;
        });
        cfg::CheckTables(tables, 6);
    });
    return 0;
}
