/* The host contract as a C program sees it: the header builds as C11, and its records
 * and codes are those the host's programs rely on, written out here on their own. */
#include "host/RynLib.h"

#include <stdio.h>

static int failures = 0;

/* A failed check is printed and counted but does not stop the run, so one run lists every
   mismatch. */
static void Expect(int condition, const char* what) {
    if (!condition) {
        printf("FAIL: %s\n", what);
        ++failures;
    }
}

/* Every function of the contract, as a C caller would take its address. */
typedef void (*AnyFunction)(void);
/* The casts only bring differing signatures into one array. Calling through AnyFunction would be
   undefined unless the types matched, so the entries are just compared with NULL. Taking each
   address also makes the build need a declaration and a definition of each name. */
static const AnyFunction kFunctions[] = {
    (AnyFunction)&RynCtlRegisterRynLib2,  (AnyFunction)&RynCtlSetReadyFunc,
    (AnyFunction)&RynCtlSetExecuteFunc,   (AnyFunction)&RynEvtSetEventMask,
    (AnyFunction)&RynEvtSetPoint,         (AnyFunction)&RynEvtSetEcho,
    (AnyFunction)&RynEvtGetPoint,         (AnyFunction)&RynEvtGetElementId,
    (AnyFunction)&RynEvtGetInstanceId,    (AnyFunction)&RynEvtGetDetailId,
    (AnyFunction)&RynEvtIsMouseMotion,    (AnyFunction)&RynMsgPutMessage,
    (AnyFunction)&RynMsgPutCursorMessage, (AnyFunction)&RynMsgPutErrorMessage,
    (AnyFunction)&RynSgmCreateSegment,    (AnyFunction)&RynDimCreateAdditionPoint,
    (AnyFunction)&RynElmGetSegment,       (AnyFunction)&RynSgmChangeLayer,
    (AnyFunction)&RynIddClearSysIdData,   (AnyFunction)&RynDimGetDimension,
    (AnyFunction)&RynFigCreateFigure,
};

int main(void) {
    size_t i;
    /* The count is written out, so a function added to or dropped from the table must change this
       number too. */
    Expect(sizeof kFunctions / sizeof kFunctions[0] == 21, "21 contract functions");
    for (i = 0; i < sizeof kFunctions / sizeof kFunctions[0]; ++i)
        Expect(kFunctions[i] != NULL, "a function");
    Expect(EXEC_DONE == 0 && EXEC_NEXT == 2 && EXEC_CONTINUE == 3, "execute answers 0, 2, 3");
    Expect(EVENT_CONFIRM == 7, "the confirm event is 7");
    /* The placement mask is the other two combined: 0x20000 | 0x1000 = 0x21000. */
    Expect(EVENT_MASK_POINT == 0x20000 && EVENT_MASK_SHAPE == 0x1000 && EVENT_MASK_PLACEMENT == 0x21000,
           "the masks");

    Expect(sizeof(PointModeRecord) == 20, "PointModeRecord is 20 bytes");
    Expect(sizeof(EchoRecord) == 24 && offsetof(EchoRecord, x) == 8 && offsetof(EchoRecord, y) == 16,
           "EchoRecord: 24 bytes, x at 8, y at 16");
    Expect(sizeof(AdditionPointRecord) == 88, "AdditionPointRecord is 88 bytes");
    /* The blocks start 32 bytes apart, and placementOffset at 72 again follows 32 bytes after the
       second. */
    Expect(
        offsetof(AdditionPointRecord, originPoint) == 8 && offsetof(AdditionPointRecord, measuredPoint) == 40,
        "the point blocks at 8 and 40");
    Expect(offsetof(AdditionPointRecord, placementOffset) == 72 && offsetof(AdditionPointRecord, angle) == 80,
           "offset at 72, angle at 80");
    /* These offsets count from the start of a block, not of the record: in a block placed at 8,
       elementId falls on byte 24. */
    Expect(offsetof(AdditionPointBlock, elementId) == 16 && offsetof(AdditionPointBlock, instanceId) == 20 &&
               offsetof(AdditionPointBlock, detailId) == 24,
           "the ids at 16, 20, 24 of a point block");
    /* ref1X and ref2X are 32 bytes apart, with ref2Y 8 bytes after ref2X. */
    Expect(sizeof(DimensionRecord) == 160 && offsetof(DimensionRecord, ref1X) == 8 &&
               offsetof(DimensionRecord, ref2X) == 40 && offsetof(DimensionRecord, ref2Y) == 48,
           "DimensionRecord: 160 bytes, ref1 at 8, ref2 at 40");
    Expect(sizeof(FigureRecord) == 96 && offsetof(FigureRecord, x) == 24 && offsetof(FigureRecord, y) == 32,
           "FigureRecord: 96 bytes, x at 24, y at 32");
    if (failures == 0) printf("the host contract builds as C and has its layout\n");
    /* The exit status carries the result to whatever runs the program: 0 when each check held, 1
       otherwise. */
    return failures == 0 ? 0 : 1;
}
