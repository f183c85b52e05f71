#pragma once
// Custom properties of a Tiled map, layer, tileset, tile or object: the JSON
// array [{"name", "type", "value"}], read with typed lookups that fail at the
// property's JSON pointer.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serial/FieldCodec.h"

namespace eng {

class TiledProperties {
public:
    TiledProperties() = default;
    // `owner` is the JSON object that may hold "properties"; `pointer` its JSON pointer.
    TiledProperties(const nlohmann::json& owner, const ReadContext& ctx, const std::string& pointer);

    bool Has(std::string_view name) const noexcept { return Find(name) != nullptr; }
    // Empty when absent; a property of another type fails.
    std::optional<int> Int(std::string_view name) const;
    std::optional<std::string> String(std::string_view name) const;

private:
    struct Property {
        std::string name, type, pointer;
        nlohmann::json value;
    };
    const Property* Find(std::string_view name) const noexcept;
    [[noreturn]] void WrongType(const Property& p, const char* wanted) const;

    std::string file_;
    std::vector<Property> properties_;
};

} // namespace eng
