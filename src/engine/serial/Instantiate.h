#pragma once
// Run-time copies: of a live node (deep, components and their registered fields
// included; references into the copied subtree point at the copies) and of a
// template by its resource path. The copy comes to life under its parent at once.
#include <string>

namespace eng {

class Node;

// `parent` null: a new root of the active scene.
Node& Instantiate(const Node& original, Node* parent);
Node& InstantiateTemplate(const std::string& resourcePath, Node* parent);

} // namespace eng
