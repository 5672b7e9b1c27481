// dxf-merge-fixtures DIR: each merge test's file and what the merge makes of it, as
// DIR/NAME.in.dxf and DIR/NAME.out.dxf, for programs we did not write to judge
// (tests/dxfmerge/ezdxf_judge.py).
#include "simhost/dxfmerge/DxfMerge.h"
#include "tests/dxfmerge/MergeFixtures.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dxf-merge-fixtures DIR\n");
        return 2;
    }
    for (const merge_test::FileCase& file : merge_test::FileCases()) {
        const simhost::MergedDxf merged =
            simhost::MergeIntoDxf(file.input, simhost::CreatedEntitiesOf(merge_test::FinishedScene()));
        if (!merged.merged) {
            std::fprintf(stderr, "dxf-merge-fixtures: %s refused: %s\n", file.name, merged.refusal.c_str());
            return 1;
        }
        const std::string base = std::string(argv[1]) + "/" + file.name;
        std::ofstream(base + ".in.dxf", std::ios::binary) << file.input;
        std::ofstream(base + ".out.dxf", std::ios::binary) << merged.text;
    }
    return 0;
}
