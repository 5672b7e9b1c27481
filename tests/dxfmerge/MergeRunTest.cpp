// ryn-host with a drawing loaded: --dxf writes the drawing's own file with the new
// dimensions, whether --drawing or the session's drawing line loads it; a file that
// cannot take them is refused before anything runs, exit 2, nothing written.
#include "command/StepHandlers.h"
#include "tests/dxfmerge/MergeChecks.h"
#include "tests/dxfmerge/MergeFixtures.h"
#include "tests/simhost/RunnerFixture.h"
#include "tests/support/UnderNode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace merge_test {
namespace {

class MergeRunTest : public runner_test::RunnerTest {
protected:
    // The origin, the circle of R2000Entities (15, 20), the rows: an X and a Y dimension.
    static constexpr const char* kPicks = "pick 0 0\npick 15 20\nconfirm\npick 0 -20\npick -20 0\n";

    size_t NewDimensions(const std::string& input, const std::string& output) {
        size_t dimensions = 0;
        for (const Record& record : NewRecords(input, output))
            dimensions += record.type == "DIMENSION" ? 1 : 0;
        return dimensions;
    }
};

TEST_F(MergeRunTest, TheDrawingGivenOrNamedByTheSessionGetsTheDimensionsWrittenIntoIt) {
    const std::string input = DxfText(WithComments(R2000("AC1015", "ANSI_1252", "50")), true);
    const std::string drawing = Write("part.dxf", input);
    const std::string given = WriteSession(kPicks);
    ASSERT_EQ(0,
              Run({given, "--drawing", drawing, "--journal", Path("journal.txt"), "--dxf", Path("given.dxf")},
                  &Startup));
    const std::string byOption = Read(Path("given.dxf"));
    ExpectOnlyInsertions(input, byOption);
    ExpectHandlesNew(input, byOption);
    EXPECT_EQ(2u, NewDimensions(input, byOption));

    const std::string named =
        WriteSession("drawing " + std::filesystem::path(drawing).filename().string() + "\n" + kPicks);
    ASSERT_EQ(0, Run({named, "--journal", Path("journal.txt"), "--dxf", Path("named.dxf")}, &Startup));
    EXPECT_EQ(byOption, Read(Path("named.dxf")));
}

TEST_F(MergeRunTest, AFileThatCannotTakeThemIsRefusedBeforeAnythingRuns) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    const Groups noBlocks = Joined({R2000Header("AC1015", "ANSI_1252", "50"), R2000Tables("HOLES"),
                                    R2000Entities("HOLES", "NOTE"), Eof()});
    const std::string drawing = Write("part.dxf", DxfText(noBlocks));
    const std::string session = WriteSession(kPicks);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(2, Run({session, "--drawing", drawing, "--journal", Path("journal.txt"), "--svg",
                      Path("out.svg"), "--dxf", Path("out.dxf")},
                     &Startup));
    EXPECT_EQ("ryn-host: the dimensions cannot be written into the drawing " + drawing + " (--dxf " +
                  Path("out.dxf") + "): it has no BLOCKS section\n",
              ::testing::internal::GetCapturedStderr());
    EXPECT_EQ(0, loads_);  // the plug-in is not even loaded
    for (const char* file : {"out.dxf", "out.svg", "journal.txt"})
        EXPECT_FALSE(std::filesystem::exists(Path(file))) << file;
    // Without --dxf the same drawing serves: it is only its own file that cannot take them.
    EXPECT_EQ(0,
              Run({session, "--drawing", drawing, "--journal", Path("journal.txt"), "--svg", Path("out.svg")},
                  &Startup));
}

}  // namespace
}  // namespace merge_test
