#include "game/ui/Dialog/ConfirmItemDialog.h"

confirmItemDialog::confirmItemDialog(std::any rewards, std::function<void()> onConfirm)
    : PlaceholderLayer("confirmItemDialog", {rewards, onConfirm}) {}
