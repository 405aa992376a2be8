#ifndef VELBO_RESOURCES_HEADER_IDS_H
#define VELBO_RESOURCES_HEADER_IDS_H

// Control ids of the header panel: a contract between the panel that
// creates its controls and the tests that read them.
constexpr int kLinkId = 24;
constexpr int kByLabelId = 25;       // "Par :"
constexpr int kAuthorId = 26;
constexpr int kSaveButtonId = 27;    // "Sauver"
constexpr int kExplanationId = 28;
constexpr int kTitleId = 29;
constexpr int kCodeBoxId = 30;       // reward code of the score
constexpr int kCodeLabelId = 31;     // " Code :"
constexpr int kScoreId = 32;         // " %d / %d"
constexpr int kHideBoxId = 33;       // "Cacher", picture layout only
constexpr int kRuleUnderScoreId = 120;
constexpr int kRuleLeftId = 121;
constexpr int kRuleRightId = 122;

#endif
