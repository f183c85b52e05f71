/*
 * Gives each object a numbered life token. The token is shared, so it can outlive the object, and
 * its null pointer then marks the object as dead.
 */
#include "engine/core/Object.h"

#include "engine/Errors.h"

namespace eng {
namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object() : token_(std::make_shared<detail::LifeToken>()) {
    token_->object = this;
    token_->id = nextInstanceId++;
}

Object::~Object() { token_->object = nullptr; }

void ThrowDeadObject(const detail::LifeToken* token, const char* typeName) {
    // A null token means the handle never had an object, or no longer holds one.
    if (!token) throw DeadObjectError(std::string("use of an empty ") + typeName + " handle");
    throw DeadObjectError("use of " + (token->description.empty() ? std::string(typeName) : token->description) +
                          " after it was destroyed");
}

} // namespace eng
