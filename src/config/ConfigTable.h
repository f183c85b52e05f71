#pragma once
// One table file: its rows in file order and by ID. Built once from the
// parsed file and read-only afterwards; rows are shared with every reader.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/ConfigDocument.h"
#include "config/ConfigFormatError.h"

namespace cfg {

class Tables;

// A lookup by an ID the table does not hold.
class ConfigLookupError : public std::out_of_range {
public:
    ConfigLookupError(std::string_view tableKey, std::int32_t id);

    const std::string& TableKey() const noexcept { return tableKey_; }
    std::int32_t ID() const noexcept { return id_; }

private:
    std::string tableKey_;
    std::int32_t id_;
};

namespace detail {

// More rows than any table of the game needs by far; a file past it is broken.
inline constexpr std::size_t kMaxRows = 100'000;

// Walks the rows of a table document: the elements of a root array, the
// member values of a non-empty root object (in file order); any other root,
// and more than kMaxRows rows, fail. A row that is not an object fails. Errors raised by `build` are placed at
// the row (index, ID if the row has a readable one, JSON pointer).
void ForEachRow(const ConfigDocument& doc, std::string_view tableKey,
                const std::function<void(const ConfigDocument& row, std::size_t index)>& build);

[[noreturn]] void ThrowDuplicateID(std::string_view tableKey, std::size_t firstRow);

} // namespace detail

template <class Row, Row (*Deserialize)(const ConfigDocument&)>
class ConfigTable {
public:
    using RowRef = std::shared_ptr<const Row>;
    static constexpr std::string_view Key = Row::TableKey;

    explicit ConfigTable(const ConfigDocument& doc) {
        std::unordered_map<std::int32_t, std::size_t> rowOfID; // for the duplicate message
        detail::ForEachRow(doc, Key, [&](const ConfigDocument& json, std::size_t index) {
            auto row = std::make_shared<const Row>(Deserialize(json));
            if (const auto first = rowOfID.find(row->ID); first != rowOfID.end()) {
                detail::ThrowDuplicateID(Key, first->second);
            }
            rowOfID.emplace(row->ID, index);
            dataList_.push_back(row);
            dataMap_.emplace(row->ID, std::move(row));
        });
    }

    // Rows by ID, for existence tests; enumerate DataList for file order.
    const std::unordered_map<std::int32_t, RowRef>& DataMap() const noexcept { return dataMap_; }
    // Rows in file order.
    const std::vector<RowRef>& DataList() const noexcept { return dataList_; }

    bool Contains(std::int32_t id) const { return dataMap_.contains(id); }

    // The row with this ID; an absent ID raises ConfigLookupError.
    const Row& operator[](std::int32_t id) const {
        const auto found = dataMap_.find(id);
        if (found == dataMap_.end()) throw ConfigLookupError(Key, id);
        return *found->second;
    }

    void ResolveRef(const Tables& tables) const {
        for (const RowRef& row : dataList_) row->ResolveRef(tables);
    }

private:
    std::unordered_map<std::int32_t, RowRef> dataMap_;
    std::vector<RowRef> dataList_;
};

} // namespace cfg
