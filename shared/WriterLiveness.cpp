#include "shared/WriterLiveness.h"

namespace telvane {

std::string WriterTokenName(const std::string& mappingName) { return mappingName + ".writer"; }

}  // namespace telvane
