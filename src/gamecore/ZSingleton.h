#pragma once
// Base of every manager: the first instance of T to wake becomes `Ins` and runs
// AwakeForGame; a later duplicate renames its node "Destroyed" and destroys it.
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

template <class T>
class ZSingleton : public eng::Component {
public:
    // The live instance, or null. Cleared when that instance is destroyed.
    static inline T* Ins = nullptr;

protected:
    virtual void AwakeForGame() {}

    void Awake() final {
        if (Ins) {
            GetNode().SetName("Destroyed");
            GetNode().Destroy();
            return;
        }
        Ins = static_cast<T*>(this);
        AwakeForGame();
    }

    void OnDestroy() final {
        if (Ins == this) Ins = nullptr;
    }
};
