/*
 * Resolves a requested set of mouse interactions against the set in force through an ordered table
 * of exclusion rules. The first rule whose item is newly added decides: it either limits the
 * request to its allowed items or replaces the request with a fixed set.
 */
#include "imaging_view/mouse_interact_rules.h"

#include <array>

namespace vantrel {

namespace {

struct ExclusionRule {
    TIEMouseInteract added;  // the rule applies when this item is new
    bool limit;              // true: keep = Value ∩ items; false: result = items
    TIEMouseInteract items;
};

constexpr TIEMouseInteract kLayerItems = miMoveLayers | miResizeLayers;

constexpr std::array<ExclusionRule, 8> kRules = {{
    {miScroll, true, miZoom | miScroll},
    {miSelect, false, miZoom | miSelect},
    {miSelectPolygon, false, miSelectPolygon},
    {miSelectCircle, false, miZoom | miSelectCircle},
    {miSelectLasso, false, miZoom | miSelectLasso},
    {miSelectZoom, false, miZoom | miSelectZoom},
    {miZoom, true, static_cast<TIEMouseInteract>(~(miSelectPolygon | miSelectMagicWand | kLayerItems))},
    {miSelectMagicWand, false, miSelectMagicWand},
}};

}  // namespace

TIEMouseInteract IEExclusiveMouseInteract(TIEMouseInteract old, TIEMouseInteract value) {
    // Only items absent from old count as added: old = miZoom, value = miZoom | miSelect gives
    // added = miSelect, so the result is miZoom | miSelect.
    const TIEMouseInteract added = value & ~old;
    // Table order decides when several items are added at once.
    for (const ExclusionRule& rule : kRules) {
        if (added & rule.added) return rule.limit ? static_cast<TIEMouseInteract>(value & rule.items) : rule.items;
    }
    // When no rule matches, any layer item removes every item other than the layer ones.
    if (value & kLayerItems) return value & kLayerItems;
    return value;
}

}  // namespace vantrel
