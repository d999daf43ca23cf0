#include "settings/settings_file.h"

#include "base/errors.h"

namespace quillora {

void readSettings(Settings&, Console&) { throw GeneralError{}; }
void writeDefaultSettingsFile(const Settings&, Console&) { throw GeneralError{}; }

}  // namespace quillora
