#include "settings/settings_validation.h"

#include "base/errors.h"

namespace quillora {

bool validateSettings(Settings&, Console&) { throw GeneralError{}; }

}  // namespace quillora
