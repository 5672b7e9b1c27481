// Run-time class information and command routing in the class library's style.
// A class declares a message map; a WM_COMMAND from a control is routed to the
// member its map names, looked up from the most derived class to the base.
#pragma once

#include "platform/dialog/WindowTypes.h"

#include <cstddef>

struct CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;
};

class CObject {
public:
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    bool IsKindOf(const CRuntimeClass* runtimeClass) const;
    static const CRuntimeClass classCObject;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)               \
public:                                           \
    static const CRuntimeClass class##class_name; \
    const CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                 \
    const CRuntimeClass class_name::class##class_name = {#class_name, RUNTIME_CLASS(base_class_name)}; \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

class CCmdTarget;

// One routed command: notification code and control id to a member with no arguments.
struct CommandRoute {
    UINT notifyCode;
    int controlId;
    void (*invoke)(CCmdTarget& target);

    template <class Target, void (Target::*Member)()>
    static void Invoke(CCmdTarget& target) {
        (static_cast<Target&>(target).*Member)();
    }
};

struct MessageMap {
    const MessageMap* base;
    const CommandRoute* routes;  // ends with a route whose invoke is null
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    // Runs the handler the message maps give for the command; false when none does.
    bool OnCmdMsg(UINT notifyCode, int controlId);

protected:
    virtual const MessageMap* GetMessageMap() const;
    static const MessageMap* GetThisMessageMap();
};

#define DECLARE_MESSAGE_MAP()                         \
protected:                                            \
    const MessageMap* GetMessageMap() const override; \
    static const MessageMap* GetThisMessageMap();

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const MessageMap* theClass::GetThisMessageMap() {                                 \
        using ThisClass = theClass;                                                   \
        using TheBaseClass = baseClass;                                               \
        static const CommandRoute routes[] = {
#define ON_COMMAND_ROUTE(notify, id, memberFxn) \
    CommandRoute{(notify), (id), &CommandRoute::Invoke<ThisClass, memberFxn>},

#define ON_BN_CLICKED(id, memberFxn) ON_COMMAND_ROUTE(BN_CLICKED, id, memberFxn)

#define END_MESSAGE_MAP()                                                      \
    CommandRoute { 0, 0, nullptr }                                             \
    }                                                                          \
    ;                                                                          \
    static const MessageMap map = {TheBaseClass::GetThisMessageMap(), routes}; \
    return &map;                                                               \
    }
