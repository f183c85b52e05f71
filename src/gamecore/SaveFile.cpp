/*
 * Writes the persistent record as one line of JSON and builds a record back from such text.
 * SaveText takes the fields from PersistToJson, then replaces the time, the bag and the board.
 * PersistFromSave parses the text, settles the version and reads field by field through Reader,
 * whose checks throw SaveError at the first bad value, so the half-filled local record is dropped.
 * Both directions empty the board through ReturnBoardToBag, and a new field must be added to
 * PersistToJson and PersistFromSave together.
 */
#include "gamecore/SaveFile.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>

#include <nlohmann/json.hpp>

#include "config/Tables.h"
#include "gamecore/StateJson.h"

namespace {

using json = nlohmann::ordered_json;

// Reads one record's fields, naming the path of each in its errors.
class Reader {
public:
    // Keeps a reference to the node, not a copy: the parsed JSON must outlive the reader.
    Reader(const json& node, std::string path) : node_(node), path_(std::move(path)) {}

    const json& Get(const char* key, json::value_t kind) const {
        if (!node_.is_object()) Fail(path_, "is not an object");
        auto it = node_.find(key);
        if (it == node_.end()) Fail(path_ + "." + key, "is missing");
        // The parser stores 5 as unsigned and -5 as a signed integer, so a request for an integer
        // accepts both. 5.0 is a float and is refused.
        if (it->type() != kind && !(kind == json::value_t::number_integer && it->is_number_unsigned()))
            Fail(path_ + "." + key, "has the wrong type");
        return *it;
    }
    std::int32_t Int(const char* key) const { return ToInt(Get(key, json::value_t::number_integer), path_ + "." + key); }
    bool Bool(const char* key) const { return Get(key, json::value_t::boolean).get<bool>(); }
    std::optional<std::string> Text(const char* key) const {
        // Null means no text, while an absent key falls through to Get and fails. The contains
        // test comes first because a const JSON object must not be indexed by a key it lacks.
        if (node_.contains(key) && node_[key].is_null()) return std::nullopt;
        return Get(key, json::value_t::string).get<std::string>();
    }
    const json& List(const char* key) const { return Get(key, json::value_t::array); }
    std::string At(const char* key) const { return path_ + "." + key; }

    [[noreturn]] static void Fail(const std::string& where, const std::string& what) { throw SaveError(where + " " + what); }

    static std::int32_t ToInt(const json& v, const std::string& where) {
        if (!v.is_number_integer()) Fail(where, "is not a whole number");
        const auto n = v.get<std::int64_t>();
        // Values above the signed 64-bit range wrap in n: 18446744073709551615 becomes -1 and
        // would pass the 32-bit test below, so the unsigned value is tested first.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            Fail(where, "is out of range");
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
            Fail(where, "is out of range");
        return static_cast<std::int32_t>(n);
    }

private:
    const json& node_;
    std::string path_;
};

std::vector<std::int32_t> Ints(const json& list, const std::string& path, std::size_t width) {
    std::vector<std::int32_t> out;
    // Elements of an outer list arrive here with their type unchecked, so this tests for an array
    // as well as the exact length. A cell of three numbers is refused where two are due.
    if (!list.is_array() || list.size() != width) Reader::Fail(path, "is not an array of " + std::to_string(width));
    for (std::size_t i = 0; i < width; ++i) out.push_back(Reader::ToInt(list[i], path + "[" + std::to_string(i) + "]"));
    return out;
}

Int2 Cell2(const json& v, const std::string& path) {
    const auto n = Ints(v, path, 2);
    return {n[0], n[1]};
}

// The list must already be known to be an array, as Reader::List ensures; an empty one gives no
// cells.
std::vector<Int2> Cells(const json& list, const std::string& path) {
    std::vector<Int2> out;
    for (std::size_t i = 0; i < list.size(); ++i) out.push_back(Cell2(list[i], path + "[" + std::to_string(i) + "]"));
    return out;
}

// [item, count] pairs.
std::vector<ItemStack> Stacks(const json& list, const std::string& path) {
    std::vector<ItemStack> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Int2 pair = Cell2(list[i], path + "[" + std::to_string(i) + "]");
        out.push_back({pair.x, pair.y});
    }
    return out;
}

void RequireItem(std::int32_t id, const cfg::Tables& config, const std::string& where) {
    if (!config.TbItems().Contains(id)) Reader::Fail(where, "names item " + std::to_string(id) + ", which the item table lacks");
}

void RequireStackItems(const std::vector<ItemStack>& stacks, bool emptyAllowed, const cfg::Tables& config, const std::string& path) {
    for (std::size_t i = 0; i < stacks.size(); ++i) {
        const std::string where = path + "[" + std::to_string(i) + "]";
        // Tested before the skip below, so an emptied stack with a negative count is refused too.
        if (stacks[i].Count < 0) Reader::Fail(where, "has a negative count");
        if (emptyAllowed && stacks[i].Item == 0) continue;
        RequireItem(stacks[i].Item, config, where);
    }
}

// Builds one party member. The GUID in the save is not read, so nothing may rely on it staying the
// same across sessions.
ZCreatureRef Hero(const json& node, const std::string& path, const cfg::Tables& config) {
    const Reader r(node, path);
    auto hero = std::make_shared<ZDataBCreature>(); // a fresh identity: GUIDs are unique per session
    hero->ID = r.Int("ID");
    if (!config.TbHero().Contains(hero->ID))
        Reader::Fail(r.At("ID"), "names hero " + std::to_string(hero->ID) + ", which the hero table lacks");
    hero->HP = r.Int("HP");
    hero->SP = r.Int("SP");
    const std::int32_t camp = r.Int("Camp");
    if (camp != static_cast<std::int32_t>(Camp::Hero)) Reader::Fail(r.At("Camp"), "is not the heroes' camp (1)");
    hero->Camp = Camp::Hero;
    const auto cell = Ints(r.List("Cell"), r.At("Cell"), 3);
    hero->Cell = {cell[0], cell[1], cell[2]};
    hero->IsMoved = r.Bool("IsMoved");
    return hero;
}

// Adds one to the first stack of each item, or appends a new stack. With bag [[7, 2]] and board
// [7, 0, 8] the bag becomes [[7, 3], [8, 1]]. Emptied stacks are not reused, and a count at the
// 32-bit maximum stays there instead of overflowing.
void ReturnBoardToBag(std::vector<ItemStack>& bag, const std::vector<std::int32_t>& board) {
    for (std::int32_t id : board) {
        if (id == 0) continue;
        auto stack = std::find_if(bag.begin(), bag.end(), [id](const ItemStack& s) { return s.Item == id; });
        if (stack == bag.end()) bag.push_back({id, 1});
        else if (stack->Count < std::numeric_limits<std::int32_t>::max()) ++stack->Count;
    }
}

} // namespace

// Call it outside a battle: PersistToJson would write a running battle into the record, and
// PersistFromSave refuses such a save.
std::string SaveText(const ZDataPersist& persist, const std::string& saveTime) {
    json record = PersistToJson<json>(persist);
    record["SaveTime"] = saveTime;
    // Works on a copy, so the running game keeps its board and bag as they are.
    std::vector<ItemStack> bag = persist.ItemsInBag;
    ReturnBoardToBag(bag, persist.ItemsOnCutboard);
    json stacks = json::array();
    for (const ItemStack& s : bag) stacks.push_back(json::array({s.Item, s.Count}));
    record["ItemsInBag"] = std::move(stacks);
    record["ItemsOnCutboard"] = json::array();
    return json{{"Version", kSaveVersion}, {"Persist", std::move(record)}}.dump() + '\n';
}

ZDataPersist PersistFromSave(std::string_view text, const cfg::Tables& config) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        throw SaveError(std::string("is not JSON (") + e.what() + ")");
    }
    const Reader top(root, "save");
    // The version is settled before the other fields are read, so a save in a later format is
    // refused for its version and not for some field that it lacks or has changed. This call also
    // refuses a root that is not an object.
    const std::int32_t version = top.Int("Version");
    if (version > kSaveVersion)
        throw SaveError("was written by a later version of the game (save version " + std::to_string(version) +
                        ", this game reads " + std::to_string(kSaveVersion) + ")");
    if (version < 1) throw SaveError("has no valid version (" + std::to_string(version) + ")");
    const json& node = top.Get("Persist", json::value_t::object);
    const Reader r(node, "Persist");

    ZDataPersist p;
    p.SaveTime = r.Text("SaveTime");
    p.Month = r.Int("Month");
    p.Day = r.Int("Day");
    if (p.Day < 0) Reader::Fail(r.At("Day"), "is negative");
    p.DFile = r.Text("DFile");
    p.DID = r.Int("DID");
    p.DIndex = r.Int("DIndex");
    const json& heroes = r.List("Heroes");
    for (std::size_t i = 0; i < heroes.size(); ++i)
        p.Heroes.push_back(Hero(heroes[i], r.At("Heroes") + "[" + std::to_string(i) + "]", config));
    p.ItemsInBag = Stacks(r.List("ItemsInBag"), r.At("ItemsInBag"));
    RequireStackItems(p.ItemsInBag, true, config, r.At("ItemsInBag"));
    p.Satiety = r.Int("Satiety");
    // A missing field is refused like a battle; the contains test also guards the const lookup
    // after it.
    if (!node.contains("BattleData") || !node["BattleData"].is_null())
        Reader::Fail(r.At("BattleData"), "must be null: a battle in progress is never saved");
    p.Money = r.Int("Money");
    p.GuestID = r.Int("GuestID");
    // 0 stands for no guest, so it skips the table lookup.
    if (p.GuestID != 0 && !config.TbGuest().Contains(p.GuestID))
        Reader::Fail(r.At("GuestID"), "names guest " + std::to_string(p.GuestID) + ", which the guest table lacks");
    p.DishList = Stacks(r.List("DishList"), r.At("DishList"));
    // Only the bag may hold item 0. Here it goes to the item table like any other ID.
    RequireStackItems(p.DishList, false, config, r.At("DishList"));
    const json& board = r.List("ItemsOnCutboard");
    for (std::size_t i = 0; i < board.size(); ++i) {
        const std::string where = r.At("ItemsOnCutboard") + "[" + std::to_string(i) + "]";
        const std::int32_t id = Reader::ToInt(board[i], where);
        if (id != 0) RequireItem(id, config, where);
        p.ItemsOnCutboard.push_back(id);
    }
    // SaveText writes an empty board, so this acts only on saves that still list items there. It
    // follows the checks of both lists, so each item merged into the bag is known to the item
    // table.
    ReturnBoardToBag(p.ItemsInBag, p.ItemsOnCutboard);
    p.ItemsOnCutboard.clear();
    const json& world = r.List("WorldMap");
    for (std::size_t i = 0; i < world.size(); ++i) {
        const Reader w(world[i], r.At("WorldMap") + "[" + std::to_string(i) + "]");
        ZDataWorldCell cell;
        cell.Cell = Cell2(w.List("Cell"), w.At("Cell"));
        const std::int32_t type = w.Int("CType");
        // The range is tested before the cast, so the enum holds one of its named values, 0 to 6.
        if (type < 0 || type > static_cast<std::int32_t>(ZEnumWorldCellType::Shop)) Reader::Fail(w.At("CType"), "is not a cell type");
        cell.CType = static_cast<ZEnumWorldCellType>(type);
        cell.Connected = Cells(w.List("Connected"), w.At("Connected"));
        cell.BindScene = w.Int("BindScene");
        // The cell is the map's key, so a second entry for it cannot be kept beside the first.
        if (p.WorldMap.Find(cell.Cell)) Reader::Fail(w.At("Cell"), "repeats a cell of the map");
        // Reading cell.Cell while cell is moved in the same call works in either order, because
        // moving an Int2 just copies its two integers.
        p.WorldMap.Add(cell.Cell, std::move(cell));
    }
    p.HeroWorldCell = Cell2(r.List("HeroWorldCell"), r.At("HeroWorldCell"));
    p.HeroWorldCellOld = Cell2(r.List("HeroWorldCellOld"), r.At("HeroWorldCellOld"));
    p.DropItems = Stacks(r.List("DropItems"), r.At("DropItems"));
    RequireStackItems(p.DropItems, false, config, r.At("DropItems"));
    p.BossesDefeated = r.Int("BossesDefeated");
    if (p.BossesDefeated < 0) Reader::Fail(r.At("BossesDefeated"), "is negative");
    return p;
}

std::string SaveTimeNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The stamp takes 20 characters and the closing zero for a four-digit year, so 32 is enough.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}
