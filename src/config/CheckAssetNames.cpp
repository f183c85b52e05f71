/*
 * Walks the table rows, turns their asset names into sprite names or template paths, and collects
 * a problem for each one absent from the known sets. A missing asset does not stop the walk, so
 * one run reports them all. The projectile check stands apart and takes a predicate, so it can run
 * without a full asset listing.
 */
#include "config/CheckAssetNames.h"

#include "config/Tables.h"

namespace cfg {
namespace {

TableProblem MissingTemplate(std::string_view tableKey, int id, const char* field, const std::string& path) {
    return {TableProblem::Level::Error, TableFileName(tableKey), RowOfID(id), field, "template \"" + path + "\" does not exist"};
}

class AssetChecker {
public:
    explicit AssetChecker(const KnownAssets& assets) : assets_(assets) {}

    // The problem is always filed under the field "Icon", so this suits only names read from that
    // column. A blank name is looked up like any other.
    void Sprite(std::string_view tableKey, int id, const std::string& name) {
        if (assets_.Sprites.contains(name)) return;
        Report(tableKey, id, "Icon", "sprite \"" + name + "\" is not in the atlas \"SpriteAtlas\"");
    }

    // The folder must end with a slash because the name is appended directly: "Prefab/Hero/" and
    // "Knight" give "Prefab/Hero/Knight".
    void Template(std::string_view tableKey, int id, const char* field, const char* folder, const std::string& name) {
        const std::string path = std::string(folder) + name;
        if (!assets_.Templates.contains(path)) problems_.push_back(MissingTemplate(tableKey, id, field, path));
    }

    void Add(const TableProblems& more) { problems_.insert(problems_.end(), more.begin(), more.end()); }
    // Moves the list out, so call it last.
    TableProblems Take() { return std::move(problems_); }

private:
    void Report(std::string_view tableKey, int id, const char* field, std::string message) {
        problems_.push_back({TableProblem::Level::Error, TableFileName(tableKey), RowOfID(id), field, std::move(message)});
    }

    // Held by reference: the caller's asset sets must outlive the checker.
    const KnownAssets& assets_;
    TableProblems problems_;
};

} // namespace

TableProblems CheckAssetNames(const Tables& tables, const KnownAssets& assets) {
    AssetChecker check(assets);
    for (const auto& hero : tables.TbHero().DataList()) {
        check.Template(TbHero::Key, hero->ID, "Prefab", "Prefab/Hero/", hero->Prefab);
        check.Sprite(TbHero::Key, hero->ID, hero->Icon);
    }
    for (const auto& enemy : tables.TbEnemy().DataList()) {
        check.Template(TbEnemy::Key, enemy->ID, "Prefab", "Prefab/Enemy/", enemy->Prefab);
    }
    for (const auto& item : tables.TbItems().DataList()) check.Sprite(TbItems::Key, item->ID, item->Icon);
    for (const auto& skill : tables.TbSkills().DataList()) check.Sprite(TbSkills::Key, skill->ID, skill->Icon);
    // Skills go through the shared projectile check instead of Template, because a skill without a
    // projectile is valid and must be skipped.
    check.Add(CheckProjectiles(tables, [&assets](const std::string& path) { return assets.Templates.contains(path); }));
    for (const auto& guest : tables.TbGuest().DataList()) check.Sprite(TbGuest::Key, guest->ID, guest->Icon);
    return check.Take();
}

TableProblems CheckProjectiles(const Tables& tables, const std::function<bool(const std::string&)>& templateExists) {
    TableProblems problems;
    for (const auto& skill : tables.TbSkills().DataList()) {
        if (!skill->HasProjectile()) continue;
        const std::string path = "Prefab/SkillFX/" + skill->SkillFX;
        if (!templateExists(path)) problems.push_back(MissingTemplate(TbSkills::Key, skill->ID, "SkillFX", path));
    }
    return problems;
}

} // namespace cfg
