#pragma once
// A component that writes every life-cycle call into a shared journal.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace dktest {

struct Journal {
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
};

// Recorders made while a journal is the default write into it from their first hook.
inline Journal*& DefaultJournal() {
    static Journal* journal = nullptr;
    return journal;
}

class Recorder : public eng::Component {
public:
    Journal* journal = DefaultJournal();
    std::string tag = "r";

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (journal) journal->Add(tag + "." + hook);
    }
};

} // namespace dktest
