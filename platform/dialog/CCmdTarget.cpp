/*
 * Walks two linked chains from the most derived class to the root: class records for run-time type
 * tests, and message maps for routing a command to its handler.
 */
#include "platform/dialog/CCmdTarget.h"

const CRuntimeClass CObject::classCObject = {"CObject", nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

bool CObject::IsKindOf(const CRuntimeClass* runtimeClass) const {
    for (const CRuntimeClass* c = GetRuntimeClass(); c != nullptr; c = c->m_pBaseClass) {
        if (c == runtimeClass) return true;
    }
    return false;
}

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const MessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// The root map: its null base ends the walk in OnCmdMsg, and its single null route stands for an
// empty list.
const MessageMap* CCmdTarget::GetThisMessageMap() {
    static const CommandRoute routes[] = {{0, 0, nullptr}};
    static const MessageMap map = {nullptr, routes};
    return &map;
}

bool CCmdTarget::OnCmdMsg(UINT notifyCode, int controlId) {
    for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
        for (const CommandRoute* route = map->routes; route->invoke != nullptr; ++route) {
            if (route->notifyCode == notifyCode && route->controlId == controlId) {
                // The first match wins, so a derived class's route hides its base's route for the
                // same command.
                route->invoke(*this);
                return true;
            }
        }
    }
    return false;
}
