/*
 * Builds a slot's record, moving the by-value reward list in instead of copying it again.
 */
#include "UI/UpgradeSlotData.h"

#include <utility>

UpgradeSlotData::UpgradeSlotData(UpgradeType type, UpgradeType backupType,
                                 std::optional<std::vector<PieceType>> currentReward)
    : Type(type), BackupType(backupType), CurrentReward(std::move(currentReward)) {}
