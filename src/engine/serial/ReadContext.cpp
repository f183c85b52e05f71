/*
 * Finishes what a file reader has to postpone: node references are stored with their scope while
 * the tree is being read, and ResolveDeferred looks them up once the nodes exist. It also parses
 * hex colours.
 */
#include "engine/serial/FieldCodec.h"

#include <cstdio>

#include "engine/io/Assets.h"
#include "engine/scene/Scene.h"

namespace eng {

// A root takes precedence over a scene, and only with a root does an empty path mean a node, the
// root itself.
Node* PathScope::Resolve(const std::string& path) const {
    if (root) return path.empty() ? root : root->Find(path);
    return scene ? scene->Find(path) : nullptr;
}

void ReadContext::DeferNodeRef(std::string path, std::string pointer, std::function<void(Node&)> assign) {
    deferred_.push_back({scope_, std::move(path), std::move(pointer), std::move(assign)});
}

bool ReadContext::TemplateExists(const std::string& resourcePath) const {
    return Assets().Exists(resourcePath + ".json");
}

void ReadContext::ResolveDeferred() {
    for (auto& d : deferred_) {
        Node* node = d.scope.Resolve(d.path);
        if (!node) Fail(d.pointer, "no node \"" + d.path + "\"");
        d.assign(*node);
    }
    deferred_.clear();
}

// "#80FF00" gives the bytes 128, 255, 0 and keeps alpha at 255, so about (0.5, 1, 0, 1); nine
// characters set alpha too. On failure `out` is left untouched.
bool ParseHexColor(const std::string& text, Color4& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned byte = 0;
        for (std::size_t k = 1 + i * 2; k < 3 + i * 2; ++k) {
            const char ch = text[k];
            const int digit = ch >= '0' && ch <= '9' ? ch - '0'
                            : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                            : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
            if (digit < 0) return false;
            byte = byte * 16 + static_cast<unsigned>(digit);
        }
        v[i] = byte;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

} // namespace eng
