/*
 * Checks the whole property array once, in the constructor, and keeps a copy of each entry
 * together with its JSON pointer, so later lookups can name the exact property without the source
 * document. Malformed entries fail at construction, while a type mismatch fails only when a lookup
 * asks for that property.
 */
#include "engine/world/TiledProperties.h"

#include "engine/Errors.h"
#include "engine/serial/JsonReader.h"

namespace eng {

TiledProperties::TiledProperties(const nlohmann::json& owner, const ReadContext& ctx, const std::string& pointer)
    : file_(ctx.File()) {
    // An owner without the key leaves the list empty, and each lookup then returns no value.
    if (!owner.contains("properties")) return;
    const auto& list = owner["properties"];
    const std::string listPtr = pointer + "/properties";
    if (!list.is_array())
        throw AssetError(file_, listPtr, "expected an array of {name, type, value}; save the file with Tiled 1.2 or newer");
    for (std::size_t i = 0; i < list.size(); ++i) {
        // With pointer "/layers/0", the second entry gets "/layers/0/properties/1".
        const std::string ptr = listPtr + "/" + std::to_string(i);
        const auto& p = list[i];
        // The contains tests must come first, because reading a missing key of a const JSON object
        // is undefined behaviour.
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value"))
            throw AssetError(file_, ptr, "a property needs a \"name\" string and a \"value\"");
        Property prop{p["name"].get<std::string>(), "string", ptr, p["value"]};
        if (p.contains("type")) {
            if (!p["type"].is_string()) throw AssetError(file_, ptr + "/type", "expected a string");
            prop.type = p["type"].get<std::string>();
        }
        properties_.push_back(std::move(prop));
    }
}

// The first entry wins when a name occurs twice. The result points into properties_.
const TiledProperties::Property* TiledProperties::Find(std::string_view name) const noexcept {
    for (auto& p : properties_)
        if (p.name == name) return &p;
    return nullptr;
}

void TiledProperties::WrongType(const Property& p, const char* wanted) const {
    throw AssetError(file_, p.pointer, "property \"" + p.name + "\" must be " + wanted + " (it is of type " + p.type + ")");
}

std::optional<int> TiledProperties::Int(std::string_view name) const {
    const Property* p = Find(name);
    if (!p) return std::nullopt;
    // Both the declared type and the JSON value must agree: a "float" property holding 3 fails,
    // and so does an "int" holding 3.0.
    if (p->type != "int" || !p->value.is_number_integer()) WrongType(*p, "an int");
    const FileProblems problems(file_);
    return JsonReader<nlohmann::json>(&p->value, p->pointer + "/value", problems).Integer();
}

std::optional<std::string> TiledProperties::String(std::string_view name) const {
    const Property* p = Find(name);
    if (!p) return std::nullopt;
    if (p->type != "string" || !p->value.is_string()) WrongType(*p, "a string");
    return p->value.get<std::string>();
}

} // namespace eng
