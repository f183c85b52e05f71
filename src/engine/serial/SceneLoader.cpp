/*
 * Turns JSON scene and template files into node trees. BuildScene and BuildTemplate get the parsed
 * document from the cache behind Json and give it to a SceneFileReader with a ReadContext for that
 * file. The reader recurses through the nodes and calls back into BuildTemplate for a node with a
 * "template" key. These nested builds share the loader's state: the stack of templates in
 * progress, the nesting depth and the node count. Each file resolves its node references last,
 * when its tree is complete.
 */
#include "engine/serial/SceneLoader.h"

#include <algorithm>

#include "engine/Errors.h"
#include "engine/io/Assets.h"
#include "engine/scene/NodeFactory.h"
#include "engine/scene/Scene.h"
#include "engine/serial/ComponentRegistry.h"
#include "engine/serial/JsonField.h"

namespace eng {
namespace {

using json = nlohmann::json;

std::string Join(const std::vector<std::string>& items) {
    std::string s;
    for (auto& i : items) s += (s.empty() ? "" : ", ") + i;
    return s;
}

// `obj` must already be known to be an object. The error points at the key itself: "postion" in
// the node at "/nodes/0" is reported at "/nodes/0/postion".
void CheckKeys(const json& obj, std::initializer_list<const char*> allowed, ReadContext& ctx, const std::string& ptr) {
    for (auto& item : obj.items()) {
        const std::string& key = item.key();
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; })) {
            std::vector<std::string> names(allowed.begin(), allowed.end());
            ctx.Fail(JsonPointer(ptr, key), "unknown key \"" + key + "\" (known: " + Join(names) + ")");
        }
    }
}

} // namespace

namespace {

std::string LineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    const std::size_t end = std::min(byte, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') { ++line; column = 1; }
        else ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The DOM parser drops the position of errors that are not syntax errors (a
// number too large for a double); a second, event-only pass finds it.
class ErrorLocator final : public nlohmann::json_sax<json> {
public:
    // Stays 0 if no error is reported. The value handlers return true to keep the parser going;
    // parse_error returns false to stop it.
    std::size_t byte = 0;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        byte = position;
        return false;
    }
};

// Drops the library's own prefix and position, since the caller gives the place itself.
// "[json.exception.out_of_range.406] number overflow parsing '1e999'" becomes "number overflow
// parsing '1e999'".
std::string Reason(const std::exception& e) {
    std::string what = e.what();
    if (auto pos = what.find("syntax error"); pos != std::string::npos) return what.substr(pos);
    if (auto pos = what.find("] "); pos != std::string::npos) return what.substr(pos + 2);
    return what;
}

template <class Json>
Json ParseWithPosition(const std::string& text, const std::string& fileForErrors) {
    try {
        return Json::parse(text);
    } catch (const std::bad_alloc&) {
        // Running out of memory is not a JSON exception, so it needs its own handler to be
        // reported with the file's name.
        throw AssetError(fileForErrors, "", "too large to be read into memory");
    } catch (const nlohmann::json::parse_error& e) {
        // The library counts bytes from 1 and LineAndColumn from 0. Zero is kept as it is, because
        // subtracting from it would wrap to a huge offset and point at the end of the text. This
        // handler must stand before the next one, which catches the base class.
        throw AssetError(fileForErrors, LineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1), "invalid JSON: " + Reason(e));
    } catch (const nlohmann::json::exception& e) {
        ErrorLocator locator;
        json::sax_parse(text, &locator);
        throw AssetError(fileForErrors, LineAndColumn(text, locator.byte == 0 ? 0 : locator.byte - 1),
                         "invalid JSON: " + Reason(e));
    }
}

} // namespace

json ParseJsonText(const std::string& text, const std::string& fileForErrors) {
    return ParseWithPosition<json>(text, fileForErrors);
}

// Keeps object keys in the order they are written in the file, while ParseJsonText yields objects
// sorted by key.
nlohmann::ordered_json ParseOrderedJsonText(const std::string& text, const std::string& fileForErrors) {
    return ParseWithPosition<nlohmann::ordered_json>(text, fileForErrors);
}

// Reads one file's node trees; templates it instantiates are read in their own scope.
class SceneFileReader {
public:
    SceneFileReader(SceneLoader& loader, ReadContext& ctx) : loader_(loader), ctx_(ctx) {}

    // `scopeRoot`: this node is the root of a template file; paths in the file start at it.
    std::unique_ptr<Node> ReadNode(const json& j, const std::string& ptr, bool scopeRoot = false) {
        if (!j.is_object()) detail::WrongKind(ctx_, ptr, "a node object", j);
        // The depth lives in the loader, not in this reader, so it runs on through included
        // templates. An instance uses two levels and two counts: one for its own entry and one for
        // the root of the template.
        if (loader_.nesting_ >= SceneLoader::kMaxNesting)
            ctx_.Fail(ptr, "nodes nest deeper than " + std::to_string(SceneLoader::kMaxNesting) +
                               " levels (counting the nodes of included templates)");
        if (++loader_.nodesBuilt_ > SceneLoader::kMaxNodes)
            ctx_.Fail(ptr, "the scene expands to more than " + std::to_string(SceneLoader::kMaxNodes) +
                               " nodes (counting the nodes of included templates)");
        ++loader_.nesting_;
        // Lowers the depth on every way out, including a throw. Otherwise a failed file would
        // leave nesting_ above zero, and later builds would start too deep and no longer reset the
        // node count. It is raised only after both limit checks, so a node they refuse changes no
        // depth.
        struct Unnest {
            int& nesting;
            ~Unnest() { --nesting; }
        } unnest{loader_.nesting_};
        // Decided before the key check, because an instance and a plain node allow different keys.
        if (j.contains("template")) return ReadInstance(j, ptr, scopeRoot);
        CheckKeys(j, {"name", "active", "position", "rotation", "scale", "components", "children"}, ctx_, ptr);
        if (!j.contains("name")) ctx_.Fail(ptr, "a node needs a \"name\"");
        std::string name;
        FieldCodec<std::string>::Read(name, j["name"], ctx_, ptr + "/name");
        auto node = NodeFactory::MakeDetached(std::move(name));
        // Set before the components are read, so that the references they defer are stored with
        // this root as their scope. Children are read with scopeRoot false and leave it alone.
        if (scopeRoot) ctx_.SetScope({nullptr, node.get()});
        ReadTransform(*node, j, ptr);
        ReadComponents(*node, j, ptr);
        ReadChildren(*node, j, ptr);
        return node;
    }

private:
    // A key that is absent leaves the node's present value alone. That lets the same code serve
    // new nodes, template instances and overrides, where only the written values may change.
    void ReadTransform(Node& node, const json& j, const std::string& ptr) {
        if (j.contains("active")) {
            bool active = true;
            FieldCodec<bool>::Read(active, j["active"], ctx_, ptr + "/active");
            node.SetActive(active); // detached: no life-cycle calls yet
        }
        if (j.contains("position")) {
            Vec3 p;
            FieldCodec<Vec3>::Read(p, j["position"], ctx_, ptr + "/position");
            node.SetLocalPosition(p);
        }
        if (j.contains("rotation")) {
            float r = 0;
            FieldCodec<float>::Read(r, j["rotation"], ctx_, ptr + "/rotation");
            node.SetLocalRotation(r);
        }
        if (j.contains("scale")) {
            Vec3 s;
            FieldCodec<Vec3>::Read(s, j["scale"], ctx_, ptr + "/scale");
            // A scale of two numbers is taken as flat and keeps z at 1, so [2, 3] ends with z = 1.
            if (j["scale"].size() == 2) s.z = 1;
            node.SetLocalScale(s);
        }
    }

    void ReadComponents(Node& node, const json& j, const std::string& ptr) {
        if (!j.contains("components")) return;
        const json& list = j["components"];
        const std::string listPtr = ptr + "/components";
        if (!list.is_array()) detail::WrongKind(ctx_, listPtr, "an array of components", list);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string cPtr = listPtr + "/" + std::to_string(i);
            const json& cj = list[i];
            if (!cj.is_object()) detail::WrongKind(ctx_, cPtr, "a component object", cj);
            if (!cj.contains("type") || !cj["type"].is_string()) ctx_.Fail(cPtr, "a component needs a \"type\" string");
            const std::string typeName = cj["type"].get<std::string>();
            const ComponentType* type = loader_.registry_.Find(typeName);
            if (!type) ctx_.Fail(cPtr + "/type", "unknown component type \"" + typeName + "\"");
            Component& c = node.AddComponent(type->create());
            ReadFields(c, *type, cj, cPtr, true);
        }
    }

    // `hasType` is true for entries of a "components" array, which carry a "type" member. In an
    // override the type is the key of the entry, so "type" is not passed on as an accepted extra
    // there.
    void ReadFields(Component& c, const ComponentType& type, const json& cj, const std::string& ptr, bool hasType) {
        if (cj.contains("enabled")) {
            bool enabled = true;
            FieldCodec<bool>::Read(enabled, cj["enabled"], ctx_, ptr + "/enabled");
            c.SetEnabled(enabled);
        }
        if (hasType) ReadTypedFields<Component>(c, type, cj, ctx_, ptr, {"type", "enabled"});
        else ReadTypedFields<Component>(c, type, cj, ctx_, ptr, {"enabled"});
    }

    // Goes back through ReadNode, so the depth and node limits hold for children as well. For an
    // instance, these children join those the template brought along.
    void ReadChildren(Node& node, const json& j, const std::string& ptr) {
        if (!j.contains("children")) return;
        const json& list = j["children"];
        const std::string listPtr = ptr + "/children";
        if (!list.is_array()) detail::WrongKind(ctx_, listPtr, "an array of nodes", list);
        for (std::size_t i = 0; i < list.size(); ++i)
            NodeFactory::AddChildDetached(node, ReadNode(list[i], listPtr + "/" + std::to_string(i)));
    }

    // {"template": "Prefab/…", "name"?, "active"?, "position"?, …, "overrides"?, "children"?}
    std::unique_ptr<Node> ReadInstance(const json& j, const std::string& ptr, bool scopeRoot) {
        CheckKeys(j, {"template", "name", "active", "position", "rotation", "scale", "overrides", "children"}, ctx_, ptr);
        TemplateRef ref;
        FieldCodec<TemplateRef>::Read(ref, j["template"], ctx_, ptr + "/template");
        if (ref.Empty()) ctx_.Fail(ptr + "/template", "a template instance needs a template path");
        std::unique_ptr<Node> node;
        try {
            node = loader_.BuildTemplate(ref.path);
        } catch (const AssetError& e) {
            // The template's own file and place come first; where it is included, second.
            if (e.Problem().find(" (included from ") != std::string::npos) throw;
            throw AssetError(e.File(), e.Where(), e.Problem() + " (included from " + ctx_.File() + " at " + ptr + ")");
        }
        // BuildTemplate worked with a context of its own, so this file's scope still has to be
        // set. It happens when the root of a template is itself an instance: the node just built
        // then serves as the root for this file's paths too.
        if (scopeRoot) ctx_.SetScope({nullptr, node.get()});
        if (j.contains("name")) {
            std::string name;
            FieldCodec<std::string>::Read(name, j["name"], ctx_, ptr + "/name");
            node->SetName(std::move(name));
        }
        ReadTransform(*node, j, ptr);
        if (j.contains("overrides")) ReadOverrides(*node, j["overrides"], ptr + "/overrides");
        ReadChildren(*node, j, ptr);
        return node;
    }

    // {"Inner/Icon": {"active"?, "position"?, …, "components": {"Image": {"Color": …}}}}
    void ReadOverrides(Node& root, const json& overrides, const std::string& ptr) {
        if (!overrides.is_object()) detail::WrongKind(ctx_, ptr, "an object of paths", overrides);
        for (auto& [path, body] : overrides.items()) {
            const std::string oPtr = JsonPointer(ptr, path);
            Node* target = root.Find(path);
            if (!target) ctx_.Fail(oPtr, "the template has no node \"" + path + "\"");
            if (!body.is_object()) detail::WrongKind(ctx_, oPtr, "an override object", body);
            CheckKeys(body, {"name", "active", "position", "rotation", "scale", "components"}, ctx_, oPtr);
            if (body.contains("name")) {
                std::string name;
                FieldCodec<std::string>::Read(name, body["name"], ctx_, oPtr + "/name");
                target->SetName(std::move(name));
            }
            ReadTransform(*target, body, oPtr);
            if (!body.contains("components")) continue;
            const json& comps = body["components"];
            const std::string csPtr = oPtr + "/components";
            if (!comps.is_object()) detail::WrongKind(ctx_, csPtr, "an object of component types", comps);
            for (auto& [typeName, fields] : comps.items()) {
                const std::string cPtr = JsonPointer(csPtr, typeName);
                const ComponentType* type = loader_.registry_.Find(typeName);
                if (!type) ctx_.Fail(cPtr, "unknown component type \"" + typeName + "\"");
                Component* c = nullptr;
                // With several matching components on the node, the first one gets the fields.
                for (auto& owned : target->Components())
                    if (type->isInstance(*owned)) { c = owned.get(); break; }
                if (!c) ctx_.Fail(cPtr, "node \"" + path + "\" has no component " + typeName);
                if (!fields.is_object()) detail::WrongKind(ctx_, cPtr, "an object of fields", fields);
                ReadFields(*c, *type, fields, cPtr, false);
            }
        }
    }


    SceneLoader& loader_;
    ReadContext& ctx_;
};

// Parses a file once and answers later requests from the cache; a file that fails to parse is not
// stored. Callers hold the returned reference while nested templates add entries, so cache_ must
// be a container whose references survive insertion.
const json& SceneLoader::Json(const std::string& relativePath) {
    if (auto it = cache_.find(relativePath); it != cache_.end()) return it->second;
    auto file = assets_.Find(relativePath);
    if (!file) throw AssetError(relativePath, "", "file not found in the assets folders");
    auto [it, inserted] = cache_.emplace(relativePath, ParseJsonText(ReadTextFile(*file), relativePath));
    return it->second;
}

bool SceneLoader::TemplateExists(const std::string& resourcePath) const {
    return assets_.Exists(resourcePath + ".json");
}

// The same folder and extension replace the earlier builder in place. New pairs go to the end, and
// BuildScene tries them in that order.
void SceneLoader::RegisterFormat(std::string folder, std::string extension, FormatBuilder builder) {
    for (auto& f : formats_)
        if (f.folder == folder && f.extension == extension) {
            f.builder = std::move(builder);
            return;
        }
    formats_.push_back({std::move(folder), std::move(extension), std::move(builder)});
}

std::unique_ptr<Scene> SceneLoader::BuildScene(const std::string& name) {
    const std::string file = "Scenes/" + name + ".json";
    if (building_.empty() && nesting_ == 0) nodesBuilt_ = 0;
    // The JSON file wins over the registered formats. If none of them has the scene either, Json
    // below throws an error that names the JSON file.
    if (!assets_.Exists(file))
        for (auto& f : formats_) {
            const std::string other = f.folder + "/" + name + f.extension;
            if (assets_.Exists(other)) return f.builder(name, other);
        }
    const json& doc = Json(file);
    ReadContext ctx(file);
    if (!doc.is_object()) detail::WrongKind(ctx, "", "an object with \"nodes\"", doc);
    CheckKeys(doc, {"nodes"}, ctx, "");
    if (!doc.contains("nodes") || !doc["nodes"].is_array()) ctx.Fail("/nodes", "a scene needs a \"nodes\" array");
    auto scene = std::make_unique<Scene>(name);
    ctx.SetScope({scene.get(), nullptr});
    SceneFileReader reader(*this, ctx);
    const json& nodes = doc["nodes"];
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        auto root = reader.ReadNode(nodes[i], "/nodes/" + std::to_string(i));
        // A root that came from a template already carries the template's file and keeps it; the
        // others get the scene's.
        if (root->SourceFile().empty()) root->SetSourceFile(file);
        NodeFactory::AdoptRoot(*scene, std::move(root));
    }
    // Waits until the last root is adopted, so a component in the first tree can refer to a node
    // in the last one.
    ctx.ResolveDeferred();
    return scene;
}

std::unique_ptr<Node> SceneLoader::BuildTemplate(const std::string& resourcePath) {
    const std::string file = resourcePath + ".json";
    // The stack holds only templates still being built. If A includes B and B includes A, it holds
    // A and B when A is asked for again, and the build stops. Using one template twice side by
    // side is fine, since the first use has been popped by then.
    if (std::find(building_.begin(), building_.end(), resourcePath) != building_.end())
        throw AssetError(file, "", "the template includes itself");
    // Both conditions are needed. While a scene's nodes are read the stack is empty, but nesting_
    // is at least 1, so a template included there adds to the scene's count instead of restarting
    // it.
    if (building_.empty() && nesting_ == 0) nodesBuilt_ = 0;
    if (building_.size() >= static_cast<std::size_t>(kMaxTemplateNesting))
        throw AssetError(file, "", "templates are included inside each other more than " +
                                       std::to_string(kMaxTemplateNesting) + " deep");
    const json& doc = Json(file);
    ReadContext ctx(file);
    if (!doc.is_object() || !doc.contains("root")) ctx.Fail("", "a template needs a \"root\" node object");
    CheckKeys(doc, {"root"}, ctx, "");
    // Pushed only after the checks above, with the guard right behind it, so each push is matched
    // by one pop even when reading throws.
    building_.push_back(resourcePath);
    struct PopGuard {
        std::vector<std::string>& stack;
        ~PopGuard() { stack.pop_back(); }
    } guard{building_};
    SceneFileReader reader(*this, ctx);
    auto root = reader.ReadNode(doc["root"], "/root", true);
    // Set without a test, unlike in BuildScene: when this root is itself an instance of another
    // template, the outer file replaces the inner one.
    root->SetSourceFile(file);
    ctx.ResolveDeferred();
    return root;
}

} // namespace eng
