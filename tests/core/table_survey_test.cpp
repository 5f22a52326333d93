// The survey of a text that comes in pieces is the survey of the whole
// loaded text, wherever the pieces end.
#include "base/errors.h"
#include "document_text.h"
#include "table/table_survey.h"
#include "table/table_surveyor.h"

#include <gtest/gtest.h>

#include <string>

namespace tabvane {
using namespace std::string_literals;
namespace {

// Always answers koi8-r, so the whole-text survey and the survey in pieces share the same
// code-page function.
std::string koi8(std::string_view)
{
    return "koi8-r";
}

// Feeds slices of pieceSize bytes, the last one possibly shorter. finish then takes the file name
// and that code-page function.
TableSurvey surveyInPieces(std::string_view text, Dialect dialect, SurveyNeeds needs, std::size_t pieceSize)
{
    TableSurveyor surveyor(dialect, needs);
    for (std::size_t at = 0; at < text.size(); at += pieceSize)
        surveyor.add(text.substr(at, pieceSize));
    return surveyor.finish("t.skv", koi8);
}

struct SurveyCase {
    const char* name;
    std::string text;
    Dialect dialect;
};

class Survey : public testing::TestWithParam<SurveyCase> {};

TEST_P(Survey, InPiecesIsTheWholeTextsSurvey)
{
    // Both shape and numbers are asked for, so every field of the survey can be compared.
    const SurveyNeeds all{.shape = true, .numbers = true};
    const InputText input(ByteBuffer(GetParam().text), "t.skv", kTextCapacity, koi8);
    const TableSurvey whole = surveyTable(input, GetParam().dialect, all);
    // Sizes 1 to 7 cut inside CR LF and multi-byte sequences. 4096 is larger than every case, so
    // the text arrives as one piece.
    for (std::size_t size : {1, 2, 3, 7, 4096}) {
        const TableSurvey pieces = surveyInPieces(GetParam().text, GetParam().dialect, all, size);
        EXPECT_EQ(pieces.text.highBytes, whole.text.highBytes) << "pieces of " << size;
        EXPECT_EQ(pieces.text.utf8, whole.text.utf8) << "pieces of " << size;
        EXPECT_EQ(pieces.codePage, whole.codePage) << "pieces of " << size;
        EXPECT_EQ(pieces.textLength, whole.textLength) << "pieces of " << size;
        EXPECT_EQ(pieces.firstRecordCells, whole.firstRecordCells) << "pieces of " << size;
        // Stops this case before dereferencing a missing shape.
        ASSERT_TRUE(pieces.shape && whole.shape);
        EXPECT_EQ(pieces.shape->records, whole.shape->records) << "pieces of " << size;
        EXPECT_EQ(pieces.shape->widest, whole.shape->widest) << "pieces of " << size;
        EXPECT_EQ(pieces.numbers, whole.numbers) << "pieces of " << size;
    }
}

// ZeroPadding ends in two zero bytes after the last cell. Neither survey refuses it, unlike the
// zero byte inside the text in the test further down.
INSTANTIATE_TEST_SUITE_P(Texts, Survey,
                         testing::Values(SurveyCase{"Empty", "", kSemicolon},
                                         SurveyCase{"Numbers", "n;x;p\r\n1;a;2,5\r\n2;b\r\n3;c;4;5\r\n", kSemicolon},
                                         SurveyCase{"Quoted", "\"a,\r\nb\",c\r\n1,\"2\"\r\n", kCommaCsv},
                                         SurveyCase{"Utf8", "caf\xC3\xA9;x\r\n", kSemicolon},
                                         SurveyCase{"EightBit", "\xF0\xD2\xC9;x\r\n", kSemicolon},
                                         SurveyCase{"ZeroPadding", "a;b\r\nc\0\0"s, kSemicolon}),
                         [](const testing::TestParamInfo<SurveyCase>& info) { return info.param.name; });

TEST(TableSurveyor, FindsOnlyWhatItIsAskedFor)
{
    // With nothing asked for, the first record's cell count is still found, while shape and
    // numbers stay empty.
    const TableSurvey survey = surveyInPieces("a;b\r\n1;2\r\n", kSemicolon, SurveyNeeds{}, 3);
    EXPECT_EQ(survey.firstRecordCells, 2u);
    EXPECT_FALSE(survey.shape);
    EXPECT_TRUE(survey.numbers.empty());
}

TEST(TableSurveyor, RefusesAZeroByteInsideTheText)
{
    TableSurveyor surveyor(kSemicolon, SurveyNeeds{});
    // The ""s literal keeps the embedded zero byte, which a plain C string would cut off.
    surveyor.add("a;b\0c"s);
    try {
        // The refusal comes from finish rather than add, and its message names the file passed
        // here.
        surveyor.finish("bin.skv", nullptr);
        FAIL() << "not refused";
    } catch (const OpenError& error) {
        EXPECT_STREQ(error.what(), "Cannot open file bin.skv: not a text file");
    }
}

}  // namespace
}  // namespace tabvane
