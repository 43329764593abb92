#pragma once
// The dialog's outlet slots and button actions as the layout tables name them: the dialog
// record's own tables, so a misspelt slot or action does not compile.
#include "dialogs/DialogActions.h"
#include "dialogs/DialogOutlets.h"

namespace layouts {

using Outlet = DialogOutlet;
using Action = DialogAction;

}  // namespace layouts
