/*
 * Checks by table that ado::translateSql moves the count of an Access TOP n to a LIMIT n at the
 * end of the statement.
 */
#include <gtest/gtest.h>

#include "platform/ado/AccessSql.h"

// TOPIC, TOP before a name, and TOP inside quotes stay as they are. A closing semicolon is
// dropped, since LIMIT has to stand before it.
TEST(AccessSql, TopBecomesLimitAndEverythingElsePasses) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"SELECT TOP 1 Track FROM Media", "SELECT Track FROM Media LIMIT 1"},
        {"SELECT TOP 25 Path, Artist, Title, TStamp FROM Media WHERE MediaType=1 ORDER BY TStamp DESC",
         "SELECT Path, Artist, Title, TStamp FROM Media WHERE MediaType=1 ORDER BY TStamp DESC LIMIT 25"},
        {"select distinct top 3 Artist from Media;", "select distinct Artist from Media LIMIT 3"},
        {"SELECT Title FROM Media WHERE Title='TOP 5'", "SELECT Title FROM Media WHERE Title='TOP 5'"},
        {"SELECT TOPIC FROM T", "SELECT TOPIC FROM T"},
        {"SELECT TOP x FROM T", "SELECT TOP x FROM T"},
        {"INSERT INTO Genres(Description) VALUES('TOP 1')",
         "INSERT INTO Genres(Description) VALUES('TOP 1')"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ado::translateSql(c.in), c.out) << c.in;
    }
}
