// The manual page quillora(1), in roff, made from the same option table as
// --help, so that the two never disagree on an option.
#pragma once

#include <string>

namespace quillora {

// The whole page for man(1): name, synopsis, description, every option of
// the command line, exit statuses, files, examples.
std::string manPageText();

}  // namespace quillora
