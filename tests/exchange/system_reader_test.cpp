/*
 * Feeds texts to ReadSystemText and checks what comes back: either a system, or an error message
 * that must match to the character. Accepted texts mostly sit in tables of SystemCase and go
 * through ExpectSystem, which checks n and the number of cells before it compares the cells.
 * Refused texts stand beside the full Japanese message, so new wording in the reader has to be
 * entered here too. Later tests build large texts in loops, to land just inside or just beyond the
 * limits on bytes, lines and line length.
 */
#include "exchange/system_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/polar_form.h"
#include "tests/exchange/exchange_test_support.h"

namespace {

// Expected wherever the text itself puts a minus on a zero: "-0-1j" has the real part -0, while
// "-i" names no real part and expects plain 0. The two zeros are equal under ==, so the cells are
// compared with SameBits instead.
constexpr double kMinus0 = -0.0;

// One accepted text and the system it must give. A system of n equations has n + 1 cells a row,
// the right-hand constant last, so cells holds n * (n + 1) values: 6 for n = 2, 12 for n = 3.
struct SystemCase {
  const char* name;
  std::string text;
  int n;
  std::vector<Complex> cells;  // row by row
};

// A failed ASSERT leaves only this function, so the caller's loop still runs the cases after it.
// The trace adds the case's name to each failure, which would otherwise show only a line shared by
// the whole table.
void ExpectSystem(const SystemCase& c) {
  SCOPED_TRACE(c.name);
  const SystemReading reading = ReadSystemText(c.text);
  ASSERT_TRUE(reading.ok) << reading.error;
  ASSERT_EQ(reading.system.n, c.n);
  // The loop indexes both vectors by k, so their sizes must agree before it starts.
  ASSERT_EQ(reading.system.cells.size(), c.cells.size());
  for (std::size_t k = 0; k < c.cells.size(); ++k) {
    // EXPECT rather than ASSERT, so one run lists all the cells that differ.
    EXPECT_TRUE(SameBits(reading.system.cells[k], c.cells[k]))
        << "cell " << k << ": read " << reading.system.cells[k] << ", expected " << c.cells[k];
  }
}

// The equations x[1] + 2x[2] = 3 and 4x[1] + 5x[2] = 6. Many layouts below must read as these same
// six cells.
const std::vector<Complex> kTwoByThree = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}};
// Rows 1+2i, 3, -i and 4, i, -2.5: a full complex entry, a bare imaginary unit of either sign, and
// a negative real.
const std::vector<Complex> kComplexTwo = {{1, 2}, {3, 0}, {0, -1}, {4, 0}, {0, 1}, {-2.5, 0}};

// Where blanks separate the entries, the blanks around a sign decide what belongs together. "3 -i"
// is two entries, because the sign is attached to what follows; "3 - i" is one, because a lone
// sign joins its neighbours; "1+ 2i" is one, because a token ending in a sign is unfinished.
TEST(ReadSystemText, Grids) {
  // An empty tab cell counts as zero only inside the block. In "1\t2\t\n4\t5\t6" the second row
  // has a third value, so the first row's empty end is a 0; when the rows all end in the same
  // empty columns, those columns are dropped. A line "A =" above a matrix is passed over, though
  // the same line alone is an error further down.
  const SystemCase cases[] = {
      {"tabs, \\n", "1\t2\t3\n4\t5\t6\n", 2, kTwoByThree},
      {"tabs, \\r\\n, no last line end", "1\t2\t3\r\n4\t5\t6", 2, kTwoByThree},
      {"tabs, \\r", "1\t2\t3\r4\t5\t6\r", 2, kTwoByThree},
      {"tabs with blanks around", " 1 \t 2\t3 \n4\t5 \t 6", 2, kTwoByThree},
      {"commas", "1,2,3\n4, 5, 6\n", 2, kTwoByThree},
      {"semicolons", "1;2;3\n4; 5; 6\n", 2, kTwoByThree},
      {"runs of blanks", "  1   2 3\n4     5  6 \n", 2, kTwoByThree},
      {"blanks only", "1 2 3\n   4    5  6  \n", 2, kTwoByThree},
      {"blank lines before, between, after", "\n \r\n1,2,3\n\n\t\n4,5,6\n\n\n", 2, kTwoByThree},
      {"i and j, parentheses", "1+2i\t3\t-i\n4\t(0+1j)\t-2.5\n", 2, kComplexTwo},
      {"blanks inside complex entries", "1 + 2i  3  -i\n4  ( 0 + 1i )  -2.5\n", 2, kComplexTwo},
      {"sign at the end of a token", "1+ 2i 3 -i\n4 1i -2.5\n", 2, kComplexTwo},
      {"a lone sign joins the next entry", "- 1 2 3 - i\n4 5 6\n", 2,
       {{-1, 0}, {2, 0}, {3, -1}, {4, 0}, {5, 0}, {6, 0}}},
      {"numpy.savetxt complex", " (1+2j)  (3+0j) (-0-1j)\n (4+0j) (0+1j) (-2.5+0j)\n", 2,
       {{1, 2}, {3, 0}, {kMinus0, -1}, {4, 0}, {0, 1}, {-2.5, 0}}},
      {"full-width digits, signs, blank and point", "１\u3000２\u3000３\n４　５　－６．５\n", 2,
       {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {-6.5, 0}}},
      {"what an input method types for minus and the point", "ー１。５ −2 3\n4 5 6\n", 2,
       {{-1.5, 0}, {-2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}},
      {"Octave's display under its name", "A =\n\n   1 + 2i   3 + 0i  -0 - 1i\n   4 - 0i   0 + 1i  -2.5 + 0i\n\n", 2,
       {{1, 2}, {3, 0}, {kMinus0, -1}, {4, kMinus0}, {0, 1}, {-2.5, 0}}},
      {"n = 1", "2\t4\n", 1, {{2, 0}, {4, 0}}},
      // A spreadsheet's empty cell is zero; an empty column selected after
      // the block makes every row end in a tab.
      {"tab grid, empty cells", "1\t\t3\n\t5\t6\n", 2, {{1, 0}, {0, 0}, {3, 0}, {0, 0}, {5, 0}, {6, 0}}},
      {"tab grid, rows ending in a tab", "1\t2\t3\t\r\n4\t5\t6\t\r\n", 2, kTwoByThree},
      {"tab grid, two empty columns after the block", "1\t2\t3\t\t\n4\t5\t6\t\t\n", 2, kTwoByThree},
      {"tab grid, an empty last cell of one row", "1\t2\t\n4\t5\t6\n", 2,
       {{1, 0}, {2, 0}, {0, 0}, {4, 0}, {5, 0}, {6, 0}}},
      {"exponents and zeros", "1e-3\t-0\t+5\n0-0i\t1E+300\t5e-324\n", 2,
       {{1e-3, 0}, {kMinus0, 0}, {5, 0}, {0, kMinus0}, {1e300, 0}, {5e-324, 0}}},
  };
  for (const SystemCase& c : cases) ExpectSystem(c);
}

// A line break ends a row inside single brackets, but not inside the inner brackets of a nested
// list, where numpy wraps long rows. A separator before a closing bracket adds no cell and no row.
// Blanks are harder: "[1 -2]" is two entries, yet "3. +0.j" in numpy's padded print is one, its
// second part being imaginary.
TEST(ReadSystemText, BracketedMatrices) {
  // The SymPy cases need products and quotients with a capital I: "2*I/3" is the imaginary part
  // 2.0 / 3, and "-5/2" the real part -2.5. The error table has the other side, where "1 + 2*i"
  // and "*I" are refused.
  const SystemCase cases[] = {
      {"Octave, blanks", "[1 2 3; 4 5 6]", 2, kTwoByThree},
      {"Octave, commas, assignment, statement end", "A = [1, 2, 3; 4, 5, 6];\n", 2, kTwoByThree},
      {"rows by lines", "[1 2 3\n 4 5 6]\n", 2, kTwoByThree},
      {"rows by ; and lines", "[1 2 3;\n 4 5 6;\n]", 2, kTwoByThree},
      {"Python lists", "[[1, 2, 3], [4, 5, 6]]", 2, kTwoByThree},
      {"Python lists, trailing commas", "[[1, 2, 3,],\n [4, 5, 6,],]", 2, kTwoByThree},
      {"numpy print", "[[1 2 3]\n [4 5 6]]", 2, kTwoByThree},
      {"numpy repr, complex",
       "array([[ 1.+2.j,  3.+0.j, -0.-1.j],\n       [ 4.+0.j,  0.+1.j, -2.5+0.j]])", 2,
       {{1, 2}, {3, 0}, {kMinus0, -1}, {4, 0}, {0, 1}, {-2.5, 0}}},
      {"numpy repr, a row over several lines",
       "array([[1.+2.j, 3.+0.j,\n        0.-1.j],\n       [4.+0.j, 0.+1.j, -2.5+0.j]])", 2, kComplexTwo},
      {"numpy repr with dtype", "np.array([[1, 2, 3], [4, 5, 6]], dtype=int64)", 2, kTwoByThree},
      {"numpy print, complex without commas", "[[1.+2.j 3.+0.j 0.-1.j]\n [4.+0.j 0.+1.j -2.5+0.j]]", 2,
       kComplexTwo},
      {"MATLAB complex with blanks", "[1 + 2i, 3, -1i; 4, 1i, -2.5]", 2, kComplexTwo},
      {"Octave: 1 -2 is two entries", "[1 -2]", 1, {{1, 0}, {-2, 0}}},
      {"Python repr cells", "[[(1+2j), (3+0j), -1j], [(4+0j), 1j, (-2.5+0j)]]", 2, kComplexTwo},
      {"full-width numbers", "[１　－２]", 1, {{1, 0}, {-2, 0}}},
      // numpy 1.24's print pads the parts of an entry apart.
      {"numpy print, padded complex", "[[ 1.5+2.j  3. +0.j -0. -1.j]\n [ 4. +0.j  0. +1.j -2.5+0.j]]", 2,
       {{1.5, 2}, {3, 0}, {kMinus0, -1}, {4, 0}, {0, 1}, {-2.5, 0}}},
      {"numpy print, both parts padded",
       "[[ 1.5 +2.j    3.  +0.j   -0.  -1.j  ]\n [ 4.  +0.j    0. +12.5j  -2.5 -0.75j]]", 2,
       {{1.5, 2}, {3, 0}, {kMinus0, -1}, {4, 0}, {0, 12.5}, {-2.5, -0.75}}},
      {"numpy print, rows wrapped",
       "[[ 1.5 +2.j    3.  +0.j\n  -0.  -1.j  ]\n [ 4.  +0.j    0. +12.5j\n  -2.5 -0.75j]]", 2,
       {{1.5, 2}, {3, 0}, {kMinus0, -1}, {4, 0}, {0, 12.5}, {-2.5, -0.75}}},
      {"numpy repr, padded complex",
       "array([[ 1.5+2.j,  3. +0.j, -0. -1.j],\n       [ 4. +0.j,  0. +1.j, -2.5+0.j]])", 2,
       {{1.5, 2}, {3, 0}, {kMinus0, -1}, {4, 0}, {0, 1}, {-2.5, 0}}},
      // SymPy 1.11's str and repr of a Matrix.
      {"SymPy str", "Matrix([[1 + 2*I, 3, -I], [I, 2, -2.5 + 3*I]])", 2,
       {{1, 2}, {3, 0}, {0, -1}, {0, 1}, {2, 0}, {-2.5, 3}}},
      {"SymPy repr", "Matrix([\n[1 + 2*I, 3,    5],\n[      I, 2, -2*I]])", 2,
       {{1, 2}, {3, 0}, {5, 0}, {0, 1}, {2, 0}, {0, -2}}},
      {"SymPy repr, rationals", "Matrix([\n[1/3 + 2*I/3,    -I/2,     3],\n[       -5/2, 1 - I/7, 2*I/3]])", 2,
       {{1.0 / 3, 2.0 / 3}, {0, -0.5}, {3, 0}, {-2.5, 0}, {1, -1.0 / 7}, {0, 2.0 / 3}}},
  };
  for (const SystemCase& c : cases) ExpectSystem(c);
}

// Octave 7 shows a matrix wider than its terminal in blocks of columns.
TEST(ReadSystemText, OctaveColumnBlocks) {
  // The expected cells are computed, not typed, so that a block put in the wrong place shows up as
  // wrong values.
  std::vector<Complex> fiveBySix;
  for (int r = 1; r <= 5; ++r) {
    for (int c = 1; c <= 6; ++c) {
      // Numbers the cells down the columns from 1 to 30, although they are pushed row by row. Row
      // 2, column 3 gives k = 12, so 3 + 2.375i, which the text shows as "3.0000 + 2.3750i".
      // Quarters and eighths end within four decimals, so the printed text loses nothing.
      const int k = r + 5 * (c - 1);
      fiveBySix.push_back({k / 4.0, (31 - k) / 8.0});
    }
  }
  // Blocks are set side by side: row 1 of a later block continues row 1 of the first. In the last
  // case "1 2" and "4 5" come under the first head and 3 and 6 under the second, which together
  // make 1 2 3 and 4 5 6. The format long case also pads a zero part far from its sign, and this
  // must stay one entry.
  const SystemCase cases[] = {
      {"through and and",
       "A =\n\n Columns 1 through 4:\n\n"
       "   0.2500 + 3.7500i   1.5000 + 3.1250i   2.7500 + 2.5000i   4.0000 + 1.8750i\n"
       "   0.5000 + 3.6250i   1.7500 + 3.0000i   3.0000 + 2.3750i   4.2500 + 1.7500i\n"
       "   0.7500 + 3.5000i   2.0000 + 2.8750i   3.2500 + 2.2500i   4.5000 + 1.6250i\n"
       "   1.0000 + 3.3750i   2.2500 + 2.7500i   3.5000 + 2.1250i   4.7500 + 1.5000i\n"
       "   1.2500 + 3.2500i   2.5000 + 2.6250i   3.7500 + 2.0000i   5.0000 + 1.3750i\n\n"
       " Columns 5 and 6:\n\n"
       "   5.2500 + 1.2500i   6.5000 + 0.6250i\n"
       "   5.5000 + 1.1250i   6.7500 + 0.5000i\n"
       "   5.7500 + 1.0000i   7.0000 + 0.3750i\n"
       "   6.0000 + 0.8750i   7.2500 + 0.2500i\n"
       "   6.2500 + 0.7500i   7.5000 + 0.1250i\n\n",
       5, fiveBySix},
      {"one column a block, format long",
       "A =\n\n Column 1:\n\n   0.333333333333333 + 2.000000000000000i\n   2.000000000000000 +                 0i\n\n"
       " Column 2:\n\n   0.500000000000000 +                 0i\n   1.000000000000000 - 0.250000000000000i\n\n"
       " Column 3:\n\n                   0 - 0.142857142857143i\n   3.000000000000000 +                 0i\n\n",
       2, {{0.333333333333333, 2}, {0.5, 0}, {0, -0.142857142857143}, {2, 0}, {1, -0.25}, {3, 0}}},
      {"MATLAB's heads without colons, \\r\\n", "  Columns 1 through 2\r\n\r\n 1 2\r\n 4 5\r\n\r\n  Column 3\r\n\r\n 3\r\n 6\r\n",
       2, kTwoByThree},
  };
  for (const SystemCase& c : cases) ExpectSystem(c);
}

// Here n is not the number of lines but the larger of the highest equation number and the highest
// unknown: "<1>  x[3] = 1" gives n = 3 and "<2>  x[1] = 2" gives n = 2. Equations and unknowns
// that are not named become zero cells.
TEST(ReadSystemText, ListingNotation) {
  // Terms are placed by their index, not their order, so "2x[2] - x[1]" fills the cells -1, 2. A
  // term without a number has the coefficient 1 or i, and a sign before a parenthesis turns both
  // parts: -(2-3i) is -2+3i.
  const SystemCase cases[] = {
      {"as the program writes it", "<1>  x[1]+(1+1i)x[2] = 4+2i\r\n<2>  ix[1]+2x[2] = 3-1i\r\n", 2,
       {{1, 0}, {1, 1}, {4, 2}, {0, 1}, {2, 0}, {3, -1}}},
      {"[ No Data ] is a zero equation", "<1>  x[1]+2x[2] = 5\r\n<2>  [ No Data ]\r\n", 2,
       {{1, 0}, {2, 0}, {5, 0}, {0, 0}, {0, 0}, {0, 0}}},
      {"worked example of n = 3", "<1>  x[1]+2x[2] = 5\r\n<2>  [ No Data ]\r\n<3>  -ix[3] = 0\r\n", 3,
       {{1, 0}, {2, 0}, {0, 0}, {5, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, -1}, {0, 0}}},
      {"terms out of order, blanks by hand", "<1> 2x[2] - x[1] = -i\n<2> x[2] + (-2-3i)x[1] = 0\n", 2,
       {{-1, 0}, {2, 0}, {0, -1}, {-2, -3}, {1, 0}, {0, 0}}},
      {"all-zero left side", "<1>  0 = 5\n<2>  x[2] = i\n", 2,
       {{0, 0}, {0, 0}, {5, 0}, {0, 0}, {1, 0}, {0, 1}}},
      {"n from the largest unknown", "<1>  x[3] = 1\n", 3,
       {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
      {"n from the largest equation, missing equations zero", "<2>  x[1] = 2\n", 2,
       {{0, 0}, {0, 0}, {0, 0}, {1, 0}, {0, 0}, {2, 0}}},
      {"signs with the imaginary unit", "<1>  -3ix[1]+3ix[2] = -3i\n", 2,
       {{0, -3}, {0, 3}, {0, -3}, {0, 0}, {0, 0}, {0, 0}}},
      {"a signed parenthesis", "<1>  -(2-3i)x[1] = 1\n", 1, {{-2, 3}, {1, 0}}},
      {"full-width head and numbers", "<１>  ２x[1] = －１\n", 1, {{2, 0}, {-1, 0}}},
  };
  for (const SystemCase& c : cases) ExpectSystem(c);
}

// Polar cells, mixed with rectangular ones, in each kind of text.
TEST(ReadSystemText, PolarCells) {
  // The cosine of 30° has no finite decimal, so the expected parts come from FromPolar and can be
  // compared to the last bit.
  const Complex p10at30 = FromPolar(10, 30);
  const Complex p10atMinus45 = FromPolar(10, -45.5);
  const Complex p2at60 = FromPolar(2, 60);
  // 10∠30°  2-1i  10∠0°
  // 10∠-45.5°  0∠90  2∠60°
  const std::vector<Complex> mixed = {p10at30, {2, -1}, {10, 0}, p10atMinus45, {0, 0}, p2at60};
  // The degree sign may be left out, and a plain 10 or 0 must equal 10∠0° or 0∠90, so all these
  // spellings share one list of cells. The last case needs exact zeros: the cosine of a rounded
  // 90° is about 6e-17 in doubles, which would leave a stray real part in 10∠90.
  const SystemCase cases[] = {
      {"tabs", "10∠30°\t2-1i\t10∠0°\n10∠-45.5°\t0∠90\t2∠60°\n", 2, mixed},
      {"ASCII <", "10<30\t2-1i\t10<0\n10<-45.5\t0<90\t2<60\n", 2, mixed},
      {"commas", "10∠30°, 2-1i, 10∠0\n10∠-45.5°, 0∠90, 2∠60\n", 2, mixed},
      {"semicolons", "10∠30°;2-1i;10\n10∠-45.5°;0;2∠60°\n", 2, mixed},
      {"runs of blanks", "10∠30°  2-1i  10∠0°\n10∠-45.5°  0  2∠60°\n", 2, mixed},
      {"blanks inside polar entries", "10 ∠ 30 °  2 - 1i  10 ∠0\n10< -45.5  0  2 <60 °\n", 2, mixed},
      {"the kana degree sign", "10∠30゜  2-1i  10\n10 ∠ -45.5 ゜  0  2∠60゜\n", 2, mixed},
      {"full-width digits", "１０∠３０°\t２－１i\t１０\n１０∠－４５．５°\t０\t２∠６０\n", 2, mixed},
      {"Octave matrix", "[10∠30°, 2-1i, 10∠0°; 10∠-45.5°, 0, 2∠60°]", 2, mixed},
      {"Octave matrix, blanks", "A = [10<30 2-1i 10\n 10<-45.5 0 2<60];", 2, mixed},
      {"Python lists", "[[10∠30°, (2-1j), 10], [10∠-45.5°, 0, (2∠60°)]]", 2, mixed},
      {"listing notation in the polar form",
       "<1>  (10∠30°)x[1]+(2.236068∠-26.565051°)x[2] = 10∠0°\r\n<2>  x[1]+(1∠180°)x[2] = 0\r\n", 2,
       {p10at30, FromPolar(2.236068, -26.565051), {10, 0}, {1, 0}, {-1, 0}, {0, 0}}},
      {"axis angles are exact", "10∠90\t10∠180\t10∠-90\n10∠270\t10∠360\t10∠-180\n", 2,
       {{0, 10}, {-10, 0}, {0, -10}, {0, -10}, {10, 0}, {-10, 0}}},
  };
  for (const SystemCase& c : cases) ExpectSystem(c);
}

// A third has no exact double, so the reader keeps the fraction beside the rounded cell. On an
// axis the magnitude passes whole into one part, and the fraction can be kept; at 30° it is
// multiplied by irrational numbers or rounded ones, and nothing is kept.
TEST(ReadSystemText, PolarCellsWithFractionMagnitudes) {
  const SystemReading reading = ReadSystemText("1/3∠180\t2/7∠90°\t1\n1/3∠30\t1\t0\n");
  ASSERT_TRUE(reading.ok) << reading.error;
  const ExactCells& exact = reading.system.exact;
  // Find returns a pointer, null when no fraction is kept, so it is asserted before it is
  // followed. It counts rows and columns from 0.
  ASSERT_NE(exact.Find(0, 0, CellPart::kRe), nullptr);
  // The angle 180° turns the sign: 1/3∠180 is kept as the real part -1/3.
  EXPECT_EQ(*exact.Find(0, 0, CellPart::kRe), (ExactNumber{true, "1", "3", 0}));
  EXPECT_EQ(exact.Find(0, 0, CellPart::kIm), nullptr);
  ASSERT_NE(exact.Find(0, 1, CellPart::kIm), nullptr);
  EXPECT_EQ(*exact.Find(0, 1, CellPart::kIm), (ExactNumber{false, "2", "7", 0}));
  // Between the axes the parts are the doubles of r cos θ and r sin θ.
  EXPECT_EQ(exact.Find(1, 0, CellPart::kRe), nullptr);
  EXPECT_EQ(exact.Find(1, 0, CellPart::kIm), nullptr);
  // With three cells a row, cells[3] is row 2, column 1: the entry 1/3∠30.
  EXPECT_TRUE(SameBits(reading.system.cells[3], FromPolar(1.0 / 3.0, 30)));
  // Just the fractions -1/3 and 2/7 are kept; the whole numbers 1 and 0 add nothing.
  EXPECT_EQ(exact.Size(), 2u);
}

// A negative magnitude is refused with its own message, not read as a turn by 180°. An angle sign
// at the end of a token pulls in the next one, so "10∠ x" is quoted as one value.
TEST(ReadSystemText, PolarCellErrors) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"1\t-10∠30°\t3\n4\t5\t6\n",
       "1 行目の 2 番目の値「\u2068-10∠30°\u2069」は大きさが負です。極形式 r∠θ° の大きさ r は 0 以上です。"},
      {"[1, 2, 3; 4, (-1<0), 6]",
       "2 行目の 2 番目の値「\u2068(-1<0)\u2069」は大きさが負です。極形式 r∠θ° の大きさ r は 0 以上です。"},
      {"1 10∠ x 3\n4 5 6 7\n", "1 行目の 2 番目の値「\u206810∠ x\u2069」は数値として読めません。"},
      {"1\t10∠30∠40\t3\n4\t5\t6\n", "1 行目の 2 番目の値「\u206810∠30∠40\u2069」は数値として読めません。"},
      {"1\t30°\t3\n4\t5\t6\n", "1 行目の 2 番目の値「\u206830°\u2069」は数値として読めません。"},
      {"1\t1+2i∠3\t3\n4\t5\t6\n", "1 行目の 2 番目の値「\u20681+2i∠3\u2069」は数値として読めません。"},
  };
  for (const auto& c : cases) {
    const SystemReading reading = ReadSystemText(c.text);
    EXPECT_FALSE(reading.ok) << c.text;
    EXPECT_EQ(reading.error, c.message) << c.text;
  }
}

// One hundred equations is the most the reader takes; the error table has 101 refused.
TEST(ReadSystemText, OneHundredEquations) {
  std::string grid;
  std::vector<Complex> cells;
  for (int i = 0; i < 100; ++i) {
    for (int j = 0; j <= 100; ++j) {
      // Made so that std::to_string, with its six decimals, writes the value exactly: 1/64 is
      // 0.015625. The imaginary part is below zero in each column, so its own minus joins the two
      // parts, as in "0.000000-0.250000i".
      const Complex value{i + j / 64.0, -(j + 1) / 4.0};
      cells.push_back(value);
      grid += std::to_string(value.re) + std::to_string(value.im) + "i";
      grid += j < 100 ? '\t' : '\n';
    }
  }
  ExpectSystem({"n = 100", grid, 100, cells});
}

// Holds std::string because some texts are built at run time and one contains a zero byte, where a
// plain C string would end.
struct ErrorCase {
  std::string text;
  std::string message;
};

std::string Rows(int rows, const std::string& row) {
  std::string text;
  for (int i = 0; i < rows; ++i) text += row + "\n";
  return text;
}

TEST(ReadSystemText, ErrorsSayWhereAndWhat) {
  // The number of values asked of a row follows from the number of rows: four rows ask for 5
  // values each. If all rows are short by one, the message says that the right-hand constants are
  // missing. A number too large for a double, such as 1e400, is refused and not read as infinity.
  const ErrorCase cases[] = {
      {"", "貼り付けるテキストが空です。"},
      {" \r\n\t\n\n", "貼り付けるテキストが空です。"},
      {"1\t2\t3\t4\n4\t5\t6\t7\n7\t8\t9\n", "3 行目の値は 3 個ですが、4 個（係数 3 個と右辺定数）必要です。"},
      {"1 2 3 4\n4 5 6 7\n7 1+2k 9 10\n", "3 行目の 2 番目の値「\u20681+2k\u2069」は数値として読めません。"},
      {"1 2 3 4\n\n4 5 6 7\n7 1+2k 9 10\n", "4 行目の 2 番目の値「\u20681+2k\u2069」は数値として読めません。"},
      {"1,2,3,4,5\n1,2,3,4\n1,2,3,4,5\n1,2,3,4,5\n",
       "2 行目の値は 4 個ですが、5 個（係数 4 個と右辺定数）必要です。"},
      {"1,,3\n4,5,6\n", "1 行目の 2 番目の値が空です。"},
      {"1\t2\t1e400\n4\t5\t6\n", "1 行目の 3 番目の値「\u20681e400\u2069」は数値として読めません。"},
      {"1 2\n3 4\n", "右辺定数がありません。値は 2 行とも 2 個ですが、各行 3 個（係数 2 個と右辺定数）必要です。"},
      {Rows(101, "1"), "101 式あります。1 から 100 式までです。"},
      {"[1 2 3; 4 5 x]", "2 行目の 3 番目の値「\u2068x\u2069」は数値として読めません。"},
      {"[[1, 2, 3], [4, 5]]", "2 行目の値は 2 個ですが、3 個（係数 2 個と右辺定数）必要です。"},
      {"[1 2 3; 4 5 6", "「[」に対応する「]」がありません。"},
      {"[[[1]]]", "角括弧が 3 重以上になっています。行列は [1 2; 3 4] か [[1, 2], [3, 4]] の形です。"},
      {"[1 2] * 3", "行列の「]」の後の「\u2068* 3\u2069」は読めません。"},
      {"[[1, 2] x [3, 4]]", "行列の行の間の「\u2068x\u2069」は読めません。"},
      {"<1>  x[1] = 1\nx[1] = 2\n", "2 行目は「<1>」のような式の番号で始まっていません。"},
      {"<0>  x[1] = 1\n", "1 行目の式の番号「\u2068<0>\u2069」は 1 からです。"},
      {"<101>  x[1] = 1\n", "1 行目に式 <\u2068101\u2069> があります。1 から 100 式までです。"},
      {"<1>  x[101] = 1\n", "1 行目に未知数 \u2068x[101]\u2069 があります。x[1] から x[100] までです。"},
      {"<99999999999>  x[1] = 1\n", "1 行目に式 <\u206899999999999\u2069> があります。1 から 100 式までです。"},
      {"<1>  x[99999999999] = 1\n", "1 行目に未知数 \u2068x[99999999999]\u2069 があります。x[1] から x[100] までです。"},
      {"<1>  x[1] + 2\n", "1 行目に「=」がありません。"},
      {"<1>  x[1] = 2 = 3\n", "1 行目に「=」が 2 つ以上あります。"},
      {"<1>  x[1] = 2k\n", "1 行目の右辺「\u20682k\u2069」は数値として読めません。"},
      {"<1>  x[1]+3 = 4\n", "1 行目の「\u2068+3\u2069」は x[1] のような項として読めません。"},
      {"<1>  x[1]+2kx[2] = 4\n", "1 行目の x[2] の係数「\u2068+2k\u2069」は数値として読めません。"},
      {"<1>  x[1]x[2] = 4\n", "1 行目の x[2] の係数「\u2068\u2069」は数値として読めません。"},
      {"<1>  x[a] = 4\n", "1 行目の「\u2068x[a]\u2069」は未知数として読めません。"},
      {"<1>  x[1 = 4\n", "1 行目の「\u2068x[1\u2069」は未知数として読めません。"},
      {"<1>  x[1]-x[1] = 4\n", "1 行目に x[1] が 2 回あります。"},
      {"<1>  x[1] = 4\n<2>  x[2] = 1\n<1>  x[2] = 0\n", "3 行目の式 <1> は 1 行目にもあります。"},
      {"x[1] + 2x[2] = 3\n", "1 行目は「<1>」のような式の番号で始まっていません。"},
      {"A =\n", "1 行目の 1 番目の値「\u2068A\u2069」は数値として読めません。"},
      // A value that is no number is told before any count of values.
      {"hello", "1 行目の 1 番目の値「\u2068hello\u2069」は数値として読めません。"},
      {"1 2\n3 4k\n", "2 行目の 2 番目の値「\u20684k\u2069」は数値として読めません。"},
      {"1\t2\n\xff\t3\n", "2 行目に UTF-8 の文字として読めないバイトがあります。"},
      {"1\t\t3\n4\t5\n", "2 行目の値は 2 個ですが、3 個（係数 2 個と右辺定数）必要です。"},
      {"Matrix([[1 + 2*i, 3], [I, 2]])", "1 行目の 1 番目の値「\u20681 + 2*i\u2069」は数値として読めません。"},
      {"[[*I, 3]]", "1 行目の 1 番目の値「\u2068*I\u2069」は数値として読めません。"},
      {"A =\n\n Columns 1 through 2:\n\n 1 2\n 3 4\n\n Column 3:\n\n 5\n",
       "8 行目の見出し「\u2068Column 3:\u2069」の下には 1 行ありますが、最初の見出しの下には 2 行あります。"},
      {" Columns 1 through 2:\n 1 2\n 3 4\n Column 4:\n 5\n 6\n",
       "4 行目の見出し「\u2068Column 4:\u2069」は 4 列目からですが、続くのは 3 列目です。"},
      {" Columns 1 through 3:\n 1 2\n 3 4 5\n Column 4:\n 5\n 6\n",
       "2 行目の値は 2 個ですが、見出し「\u2068Columns 1 through 3:\u2069」の列は 3 個です。"},
      {" Columns 1 and 2:\n 1 2\n 3 4\n Column 3:\n 5\n 6k\n", "2 行目の 3 番目の値「\u20686k\u2069」は数値として読めません。"},
  };
  for (const ErrorCase& c : cases) {
    const SystemReading reading = ReadSystemText(c.text);
    EXPECT_FALSE(reading.ok) << "text: " << c.text;
    EXPECT_EQ(reading.error, c.message) << "text: " << c.text;
  }
}

TEST(ReadSystemText, RefusesHugeTextsAndLines) {
  // A line of a million characters, and a text beyond the limit, are
  // refused before any entry is read.
  const std::string longLine(1000000, '1');
  // A million characters exceed the line limit of 655360 bytes but not the 8 MB for the whole
  // text, so it is the line check that answers.
  EXPECT_EQ(ReadSystemText("1 2\n" + longLine + "\n").error,
            "2 行目が長すぎます。1 行は 640 KB（655360 バイト）までです。");
  // Entries that run on to the next token, 300,000 of them on one line:
  // read in one pass, not once more for each token joined.
  std::string opened;
  // Gives 600,000 bytes, below the line limit, so the reader does go on to join these tokens.
  for (int k = 0; k < 300000; ++k) opened += "( ";
  EXPECT_EQ(ReadSystemText(opened).error,
            "1 行目の 1 番目の値「\u2068( ( ( ( ( ( ( ( ( ( ( ( ( ( ( ( ( ( ( ( ( ( ( ( ( ( ( ( ( ( …\u2069」は数値として読めません。");
  // Millions of short lines inside the byte limit: refused once the lines
  // are too many, not after all of them are split and counted.
  std::string manyLines;
  // Two bytes a line make the text exactly kMaxPasteBytes long, which is still allowed, so the
  // number of lines decides.
  for (std::size_t k = 0; k < kMaxPasteBytes / 2; ++k) manyLines += "1\n";
  EXPECT_EQ(ReadSystemText(manyLines).error,
            "貼り付けるテキストの行が多すぎます。空でない行は 65536 行までです。");
  // Exactly the permitted number of lines passes that check and fails at the number of equations.
  EXPECT_EQ(ReadSystemText(Rows(int(kMaxPasteLines), "1")).error, "65536 式あります。1 から 100 式までです。");
  const std::string huge(kMaxPasteBytes + 1, '\n');
  EXPECT_EQ(ReadSystemText(huge).error, "貼り付けるテキストが大きすぎます。8 MB（8388608 バイト）までです。");
  // Just inside the limits: only the content decides.
  std::string full(kMaxPasteBytes - 4, '\n');
  // Four bytes fill the text to the limit exactly. The millions of blank lines before them do not
  // count as lines, and one equation remains.
  full += "2 4\n";
  const SystemReading reading = ReadSystemText(full);
  EXPECT_TRUE(reading.ok) << reading.error;
}

TEST(ReadSystemText, MessagesShortenALongTextFoundThere) {
  // A message box lays out every character it is given: a text found in a
  // long line is quoted by its first 60 characters.
  const std::string sixty(60, '7');
  // Each of these characters takes three bytes in UTF-8, so the case shows that the limit counts
  // characters: 60 of them are 180 bytes.
  const std::string hiragana60 = [] {
    std::string text;
    for (int k = 0; k < 60; ++k) text += "あ";
    return text;
  }();
  // Exactly 60 characters are quoted whole; from 61 on, the first 60 and an ellipsis. In "x[999…"
  // the "x[" uses two of the 60, which leaves 58 nines.
  const ErrorCase cases[] = {
      {"1\t" + std::string(100000, '7') + "k\n", "1 行目の 2 番目の値「\u2068" + sixty + "…\u2069」は数値として読めません。"},
      {"1\t" + sixty.substr(1) + "k\n", "1 行目の 2 番目の値「\u2068" + sixty.substr(1) + "k\u2069」は数値として読めません。"},
      {"1 " + hiragana60 + "あ\n", "1 行目の 2 番目の値「\u2068" + hiragana60 + "…\u2069」は数値として読めません。"},
      {"[1 2] " + std::string(200000, '*'), "行列の「]」の後の「\u2068" + std::string(60, '*') + "…\u2069」は読めません。"},
      {"[[1, 2] " + std::string(200000, '*') + " [3, 4]]", "行列の行の間の「\u2068" + std::string(60, '*') + "…\u2069」は読めません。"},
      {"<1>  x[1] = " + sixty + "k\n", "1 行目の右辺「\u2068" + sixty + "…\u2069」は数値として読めません。"},
      {"<1>  x[" + std::string(200000, '9') + "] = 1\n",
       "1 行目に未知数 \u2068x[" + std::string(58, '9') + "…\u2069 があります。x[1] から x[100] までです。"},
      {"<" + std::string(200000, '9') + ">  x[1] = 1\n",
       "1 行目に式 <\u2068" + std::string(60, '9') + "…\u2069> があります。1 から 100 式までです。"},
  };
  for (const ErrorCase& c : cases) {
    const SystemReading reading = ReadSystemText(c.text);
    EXPECT_FALSE(reading.ok);
    // The texts run to 200,000 characters, so a failure prints only the start.
    EXPECT_EQ(reading.error, c.message) << "text: " << c.text.substr(0, 80);
  }
}

TEST(ReadSystemText, MessagesEscapeAndIsolateWhatTheyQuote) {
  // A right-to-left override would draw the program's own words after it
  // reversed; terminal and other controls would be shown raw.
  const ErrorCase cases[] = {
      {"1\t2\u202eevil\t3\n", "1 行目の 2 番目の値「\u20682\\u202eevil\u2069」は数値として読めません。"},
      {"1\t\u2067x\u2069\t3\n", "1 行目の 2 番目の値「\u2068\\u2067x\\u2069\u2069」は数値として読めません。"},
      {std::string("1\t2\x1b[2J\x07\0\t3\n", 12),
       "1 行目の 2 番目の値「\u20682\\e[2J\\x07\\x00\u2069」は数値として読めません。"},
      {"1\t\"2\\\"\t3\n", "1 行目の 2 番目の値「\u2068\"2\\\\\"\u2069」は数値として読めません。"},
      {"<1>  x[1\u202e] = 1\n", "1 行目の「\u2068x[1\\u202e]\u2069」は未知数として読めません。"},
  };
  for (const ErrorCase& c : cases) {
    const SystemReading reading = ReadSystemText(c.text);
    EXPECT_FALSE(reading.ok);
    EXPECT_EQ(reading.error, c.message) << "text: " << c.text;
  }
}

TEST(ReadSystemText, AMatrixOnOneLineMayBeLong) {
  // Octave's mat2str writes a whole matrix on one line: 100 × 101 cells at
  // full precision fit the line limit.
  std::string text = "[";
  for (int i = 0; i < 100; ++i) {
    for (int j = 0; j <= 100; ++j) {
      // Each entry is 49 characters and its separator one more, so 10,100 cells and the opening
      // bracket make 505,001 bytes.
      text += "-2.2250738585072014e-308-1.2345678901234567e-300i";
      text += j < 100 ? " " : (i < 99 ? ";" : "]");
    }
  }
  // Should the line limit ever drop below this length, the test stops here with the sizes, not
  // with a reader message.
  ASSERT_LT(text.size(), kMaxPasteLineBytes);
  const SystemReading reading = ReadSystemText(text);
  ASSERT_TRUE(reading.ok) << reading.error;
  EXPECT_EQ(reading.system.n, 100);
}

}  // namespace
