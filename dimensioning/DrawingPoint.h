// A position in drawing units, as the host reports a pick or the cursor.
#pragma once

struct DrawingPoint {
    double x;
    double y;
};
