/*
 * Rewrites a leading Access TOP clause into SQLite's LIMIT at the end of the statement. The text
 * is read from the left, and as soon as it departs from the expected form it is returned exactly
 * as it came. A TOP deeper inside, as in a subquery, is not looked for.
 */
#include "platform/ado/AccessSql.h"

#include <cctype>

namespace ado {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void skipBlanks(std::string_view s, size_t& i) {
    while (i < s.size() && isBlank(s[i])) {
        ++i;
    }
}

// Matches a keyword (letter case ignored) followed by a blank at `i`.
bool keyword(std::string_view s, size_t& i, std::string_view word) {
    // Equal length fails as well, since a blank must follow the word. The position moves only on a
    // full match, so callers can try another keyword at the same place; word has to be given in
    // capitals.
    if (i + word.size() >= s.size()) {
        return false;
    }
    for (size_t k = 0; k < word.size(); ++k) {
        if (std::toupper(static_cast<unsigned char>(s[i + k])) != word[k]) {
            return false;
        }
    }
    if (!isBlank(s[i + word.size()])) {
        return false;
    }
    i += word.size();
    skipBlanks(s, i);
    return true;
}

}  // namespace

std::string translateSql(std::string_view sql) {
    size_t i = 0;
    skipBlanks(sql, i);
    if (!keyword(sql, i, "SELECT")) {
        return std::string(sql);
    }
    size_t afterSelect = i;
    size_t topAt = i;
    if (keyword(sql, topAt, "DISTINCT")) {
        afterSelect = topAt;
    } else {
        topAt = i;
    }
    size_t k = topAt;
    if (!keyword(sql, k, "TOP")) {
        return std::string(sql);
    }
    size_t digitsStart = k;
    while (k < sql.size() && std::isdigit(static_cast<unsigned char>(sql[k]))) {
        ++k;
    }
    // Needs at least one digit and a blank after the number; "TOP n" or "TOP 5" at the very end
    // stays unchanged.
    if (k == digitsStart || k >= sql.size() || !isBlank(sql[k])) {
        return std::string(sql);
    }
    std::string_view count = sql.substr(digitsStart, k - digitsStart);
    skipBlanks(sql, k);
    std::string_view rest = sql.substr(k);
    // A closing semicolon has to go, or LIMIT would land behind the end of the statement.
    while (!rest.empty() && (isBlank(rest.back()) || rest.back() == ';')) {
        rest.remove_suffix(1);
    }
    // "SELECT DISTINCT TOP 5 a FROM t;" keeps "SELECT DISTINCT ", adds "a FROM t" and ends as
    // "SELECT DISTINCT a FROM t LIMIT 5".
    std::string out(sql.substr(0, afterSelect));
    out.append(rest);
    out.append(" LIMIT ");
    out.append(count);
    return out;
}

}  // namespace ado
