#pragma once
#include "vstguibase.h"
#include <functional>

namespace VSTGUI {

// Periodic timer on the host's run loop (through the platform's timer host). Without a timer
// host it does not fire.
class CVSTGUITimer : public CBaseObject
{
public:
	using CallbackFunc = std::function<void (CVSTGUITimer*)>;
	// Sends kMsgTimer to timerObject's notify at each tick.
	CVSTGUITimer (CBaseObject* timerObject, uint32 fireTime = 100, bool doStart = false);
	CVSTGUITimer (const CallbackFunc& callback, uint32 fireTime = 100, bool doStart = true);
	~CVSTGUITimer () override;

	bool start ();
	bool stop ();
	bool setFireTime (uint32 newFireTime);
	uint32 getFireTime () const { return fireTime; }
	bool isRunning () const { return running; }

	static IdStringPtr kMsgTimer;

private:
	void fire ();
	uint32 fireTime;
	CBaseObject* timerObject{nullptr};
	CallbackFunc callback;
	uint64 timerId{0};
	void* timerHost{nullptr};
	bool running{false};
};

}  // namespace VSTGUI
