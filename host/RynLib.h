/* The host CAD program's API library, as its documented contract gives it.
 * Implemented by the real host and by our stand-in host (simhost/); the plug-in
 * imports every function by name from RynLib.dll. Other programs build against
 * exactly this header, from C as well as from C++. */
#ifndef RYNLIB_H
#define RYNLIB_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define RYN_CALL __cdecl
#else
#define RYN_CALL
#endif

#if defined(__cplusplus)
#define RYN_STATIC_ASSERT(condition, message) static_assert(condition, message)
extern "C" {
#else
#define RYN_STATIC_ASSERT(condition, message) _Static_assert(condition, message)
#endif

typedef int(RYN_CALL* ReadyHandler)(void);
typedef int(RYN_CALL* ExecuteHandler)(int eventCode, intptr_t eventHandle);
typedef int(RYN_CALL* ZeroAnswerHandler)(void);
typedef void(RYN_CALL* VoidHandler)(void);

/* Execute handler answers. */
enum {
    EXEC_DONE = 0,    /* finished with the event; nothing installed */
    EXEC_NEXT = 2,    /* a next ready handler was installed */
    EXEC_CONTINUE = 3 /* event not taken, or only previewed; the step stays */
};

enum { EVENT_CONFIRM = 7 };

enum { EVENT_MASK_POINT = 0x20000, EVENT_MASK_SHAPE = 0x1000, EVENT_MASK_PLACEMENT = 0x21000 };

typedef struct PointModeRecord {
    int32_t values[5];
} PointModeRecord;

typedef struct EchoRecord {
    int32_t kind;
    int32_t reserved; /* not set */
    double x;
    double y;
} EchoRecord;

/* One point of an ordinate dimension, in the field order of a picked point. */
typedef struct AdditionPointBlock {
    double x;
    double y;
    int32_t elementId;
    int32_t instanceId;
    int32_t detailId;
    int32_t reserved; /* not set */
} AdditionPointBlock;

typedef struct AdditionPointRecord {
    unsigned char reserved[8]; /* not set */
    AdditionPointBlock originPoint;
    AdditionPointBlock measuredPoint;
    double placementOffset;
    double angle; /* degrees */
} AdditionPointRecord;

typedef struct DimensionRecord {
    unsigned char reserved0[8];
    double ref1X;
    double ref1Y;
    unsigned char reserved1[16];
    double ref2X;
    double ref2Y;
    unsigned char reserved2[104];
} DimensionRecord;

typedef struct FigureRecord {
    int32_t kind;
    int32_t reserved0;
    double param1;
    double param2;
    double x;
    double y;
    unsigned char reserved1[56];
} FigureRecord;

int RYN_CALL RynCtlRegisterRynLib2(ReadyHandler first, ZeroAnswerHandler second, VoidHandler third);
int RYN_CALL RynCtlSetReadyFunc(ReadyHandler handler, const char* name);
int RYN_CALL RynCtlSetExecuteFunc(ExecuteHandler handler, const char* name);
int RYN_CALL RynEvtSetEventMask(int mask);
int RYN_CALL RynEvtSetPoint(const PointModeRecord* mode);
int RYN_CALL RynEvtSetEcho(const EchoRecord* echo);
/* 0: a point event, point[0] = x, point[1] = y; otherwise nothing is written. */
int RYN_CALL RynEvtGetPoint(int eventCode, intptr_t eventHandle, double point[2]);
int RYN_CALL RynEvtGetElementId(int eventCode, intptr_t eventHandle);
int RYN_CALL RynEvtGetInstanceId(int eventCode, intptr_t eventHandle);
int RYN_CALL RynEvtGetDetailId(int eventCode, intptr_t eventHandle);
unsigned char RYN_CALL RynEvtIsMouseMotion(int eventCode, intptr_t eventHandle);
int RYN_CALL RynMsgPutMessage(const char* text);
int RYN_CALL RynMsgPutCursorMessage(const char* text);
int RYN_CALL RynMsgPutErrorMessage(const char* text);
/* The segment number, -1 on failure. */
int RYN_CALL RynSgmCreateSegment(int first, int second);
/* The new dimension's element id. */
int RYN_CALL RynDimCreateAdditionPoint(int segment, const AdditionPointRecord* record, int flags);
int RYN_CALL RynElmGetSegment(int elementId);
int RYN_CALL RynSgmChangeLayer(int segment, int layer);
int RYN_CALL RynIddClearSysIdData(void);
/* 0: the element is a dimension and the record is filled. */
int RYN_CALL RynDimGetDimension(int elementId, DimensionRecord* record);
int RYN_CALL RynFigCreateFigure(int segment, const FigureRecord* record);

#if defined(__cplusplus)
} /* extern "C" */
#endif

RYN_STATIC_ASSERT(sizeof(int) == 4, "the host's int is 32-bit");

RYN_STATIC_ASSERT(sizeof(PointModeRecord) == 20, "PointModeRecord layout");

RYN_STATIC_ASSERT(sizeof(EchoRecord) == 24, "EchoRecord layout");
RYN_STATIC_ASSERT(offsetof(EchoRecord, kind) == 0, "EchoRecord layout");
RYN_STATIC_ASSERT(offsetof(EchoRecord, x) == 8, "EchoRecord layout");
RYN_STATIC_ASSERT(offsetof(EchoRecord, y) == 16, "EchoRecord layout");

RYN_STATIC_ASSERT(sizeof(AdditionPointBlock) == 32, "AdditionPointBlock layout");
RYN_STATIC_ASSERT(offsetof(AdditionPointBlock, y) == 8, "AdditionPointBlock layout");
RYN_STATIC_ASSERT(offsetof(AdditionPointBlock, elementId) == 16, "AdditionPointBlock layout");
RYN_STATIC_ASSERT(offsetof(AdditionPointBlock, instanceId) == 20, "AdditionPointBlock layout");
RYN_STATIC_ASSERT(offsetof(AdditionPointBlock, detailId) == 24, "AdditionPointBlock layout");

RYN_STATIC_ASSERT(sizeof(AdditionPointRecord) == 88, "AdditionPointRecord layout");
RYN_STATIC_ASSERT(offsetof(AdditionPointRecord, originPoint) == 8, "AdditionPointRecord layout");
RYN_STATIC_ASSERT(offsetof(AdditionPointRecord, measuredPoint) == 40, "AdditionPointRecord layout");
RYN_STATIC_ASSERT(offsetof(AdditionPointRecord, placementOffset) == 72, "AdditionPointRecord layout");
RYN_STATIC_ASSERT(offsetof(AdditionPointRecord, angle) == 80, "AdditionPointRecord layout");

RYN_STATIC_ASSERT(sizeof(DimensionRecord) == 160, "DimensionRecord layout");
RYN_STATIC_ASSERT(offsetof(DimensionRecord, ref1X) == 8, "DimensionRecord layout");
RYN_STATIC_ASSERT(offsetof(DimensionRecord, ref1Y) == 16, "DimensionRecord layout");
RYN_STATIC_ASSERT(offsetof(DimensionRecord, ref2X) == 40, "DimensionRecord layout");
RYN_STATIC_ASSERT(offsetof(DimensionRecord, ref2Y) == 48, "DimensionRecord layout");

RYN_STATIC_ASSERT(sizeof(FigureRecord) == 96, "FigureRecord layout");
RYN_STATIC_ASSERT(offsetof(FigureRecord, kind) == 0, "FigureRecord layout");
RYN_STATIC_ASSERT(offsetof(FigureRecord, param1) == 8, "FigureRecord layout");
RYN_STATIC_ASSERT(offsetof(FigureRecord, param2) == 16, "FigureRecord layout");
RYN_STATIC_ASSERT(offsetof(FigureRecord, x) == 24, "FigureRecord layout");
RYN_STATIC_ASSERT(offsetof(FigureRecord, y) == 32, "FigureRecord layout");

#endif /* RYNLIB_H */
