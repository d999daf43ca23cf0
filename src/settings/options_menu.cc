#include "settings/options_menu.h"

#include "base/errors.h"

namespace quillora {

void optionsMenu(Context&, Console&) { throw GeneralError{}; }

}  // namespace quillora
