#pragma once
// Scenes and templates from JSON files (format: docs/scene-format.md).
// A scene name resolves to Scenes/NAME.json, or to a file of another format
// registered for a folder (battle levels: Levels/NAME.tmj).
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class AssetLocator;
class ComponentRegistry;
class Node;
class Scene;

class SceneLoader {
public:
    // Builds a scene from a file of another format (path found by the locator).
    using FormatBuilder = std::function<std::unique_ptr<Scene>(const std::string& name, const std::string& file)>;

    SceneLoader(AssetLocator& assets, ComponentRegistry& registry) : assets_(assets), registry_(registry) {}

    // Throws AssetError naming the file, the JSON pointer and what is wrong.
    std::unique_ptr<Scene> BuildScene(const std::string& name);
    // A template ("Prefab/Hero/Knight"), built detached from any scene.
    std::unique_ptr<Node> BuildTemplate(const std::string& resourcePath);
    bool TemplateExists(const std::string& resourcePath) const;

    // A second registration for the same folder and extension replaces the first.
    void RegisterFormat(std::string folder, std::string extension, FormatBuilder builder);
    // Parsed JSON of an asset file, cached; parse errors name the line and column.
    const nlohmann::json& Json(const std::string& relativePath);

private:
    friend class SceneFileReader;
    struct Format {
        std::string folder, extension;
        FormatBuilder builder;
    };
    AssetLocator& assets_;
    ComponentRegistry& registry_;
    std::unordered_map<std::string, nlohmann::json> cache_;
    std::vector<Format> formats_;
    std::vector<std::string> building_; // templates being read, to catch self-inclusion
};

// Parses JSON text; a syntax error becomes an AssetError at "line L, column C".
nlohmann::json ParseJsonText(const std::string& text, const std::string& fileForErrors);
// The same, keeping object members in file order.
nlohmann::ordered_json ParseOrderedJsonText(const std::string& text, const std::string& fileForErrors);

} // namespace eng
