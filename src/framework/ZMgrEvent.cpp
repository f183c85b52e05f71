#include "framework/ZMgrEvent.h"

void ZMgrEvent::Add(std::unordered_map<std::type_index, std::shared_ptr<ListenerList>>& map, std::type_index type,
                    Listener listener) {
    auto& list = map[type];
    if (!list) list = std::make_shared<ListenerList>();
    list->push_back(std::move(listener));
}

void ZMgrEvent::CleanTemp() {
    EventsTemp.clear();
    ++tempGeneration_;
}

ZEventResult ZMgrEvent::DispatchUntyped(std::type_index type, const void* payload) {
    ZEventResult result;
    if (auto it = EventsTemp.find(type); it != EventsTemp.end()) {
        // Hold the list: a listener may clear the map while we walk it. The length
        // is read at every step so listeners added meanwhile run in this dispatch.
        const auto list = it->second;
        const unsigned generation = tempGeneration_;
        for (std::size_t i = 0; i < list->size() && generation == tempGeneration_; ++i) {
            const Listener listener = (*list)[i]; // a registration may move the list's storage
            ZEventResult r = listener(payload);
            if (i == 0) result = std::move(r);
        }
    }
    if (auto it = EventsPersist.find(type); it != EventsPersist.end()) {
        const auto list = it->second;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Listener listener = (*list)[i];
            listener(payload);
        }
    }
    return result;
}
