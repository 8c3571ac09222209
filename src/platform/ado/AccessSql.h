#pragma once

#include <string>
#include <string_view>

namespace ado {

// The system's SQL text as SQLite takes it: where the Access dialect
// differs, the text is rewritten; everything else passes unchanged.
// "SELECT [DISTINCT] TOP n ..." becomes "SELECT [DISTINCT] ... LIMIT n".
std::string translateSql(std::string_view accessSql);

}  // namespace ado
