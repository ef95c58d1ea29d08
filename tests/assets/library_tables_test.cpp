// Number tables that a symbol carries for the code that builds it: read as
// rows, and refused by name when the code asks for what is not there.
#include <gtest/gtest.h>

#include "runtime/assets/library_loader.h"
#include "runtime/core/error.h"
#include "runtime/core/runtime.h"

namespace {

// One symbol with two tables of different widths and one with none, loaded from text under the
// name "world.json" that the messages repeat.
struct LibraryTables : ::testing::Test {
  LibraryTables() {
    rt::loadLibraryText(rt.library(),
                        R"({"symbols": {"World": {"tables": {"pieces": [[0, 0], [5775.7, -1669]], "one": [[3]]}},
                                        "Plain": {}}})",
                        "world.json");
  }
  rt::Runtime rt;
};

TEST_F(LibraryTables, RowsAreReadInOrder) {
  // The last argument is the row width the caller relies on; a table of another width is refused,
  // not cut or padded.
  const rt::NumberTable& t = rt.library().table("World", "pieces", 2);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0], (std::vector<double>{0, 0}));
  EXPECT_EQ(t[1], (std::vector<double>{5775.7, -1669}));
  EXPECT_EQ(rt.library().table("World", "one", 1).front().front(), 3);
}

TEST_F(LibraryTables, WhatIsNotThereIsAnErrorNamingFileAndSymbol) {
  struct Case {
    const char* symbol;
    const char* table;
    std::size_t columns;
    const char* message;
  };
  // From the outside in: no such symbol, so no file to name; a symbol without tables; a misspelt
  // table name; and a table whose rows have 2 numbers where 3 are asked for.
  const Case cases[] = {
      {"Missing", "pieces", 2, R"(no symbol "Missing" in the asset library for its table "pieces")"},
      {"Plain", "pieces", 2, R"(world.json: symbol "Plain": has no table "pieces")"},
      {"World", "piece", 2, R"(world.json: symbol "World": has no table "piece")"},
      {"World", "pieces", 3, R"(world.json: symbol "World": table "pieces" has 2 numbers a row, not 3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      (void)rt.library().table(c.symbol, c.table, c.columns);
      // Unlike FAIL(), this does not leave the test, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
