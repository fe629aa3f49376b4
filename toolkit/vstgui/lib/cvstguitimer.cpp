#include "cvstguitimer.h"
#include "platform/platformframe.h"

namespace VSTGUI {

IdStringPtr CVSTGUITimer::kMsgTimer = "timer fired";

CVSTGUITimer::CVSTGUITimer (CBaseObject* object, uint32 time, bool doStart)
    : fireTime (time)
    , timerObject (object)
{
	if (doStart)
		start ();
}

CVSTGUITimer::CVSTGUITimer (const CallbackFunc& f, uint32 time, bool doStart)
    : fireTime (time)
    , callback (f)
{
	if (doStart)
		start ();
}

CVSTGUITimer::~CVSTGUITimer () { stop (); }

bool CVSTGUITimer::start ()
{
	if (running)
		return true;
	running = true;
	if (Platform::ITimerHost* host = Platform::timerHost ())
	{
		timerId = host->addTimer (fireTime, [this] { fire (); });
		timerHost = timerId ? host : nullptr;
	}
	return true;
}

bool CVSTGUITimer::stop ()
{
	if (!running)
		return false;
	running = false;
	// A timer host that has been replaced meanwhile is gone with its timers.
	if (timerId && timerHost && Platform::timerHost () == timerHost)
		static_cast<Platform::ITimerHost*> (timerHost)->removeTimer (timerId);
	timerId = 0;
	timerHost = nullptr;
	return true;
}

bool CVSTGUITimer::setFireTime (uint32 newFireTime)
{
	if (newFireTime == 0)
		return false;
	fireTime = newFireTime;
	if (running)
	{
		stop ();
		start ();
	}
	return true;
}

void CVSTGUITimer::fire ()
{
	if (!running)
		return;
	SharedPointer<CVSTGUITimer> guard (this);
	if (timerObject)
	{
		SharedPointer<CBaseObject> target (timerObject);
		target->notify (this, kMsgTimer);
	}
	else if (callback)
	{
		callback (this);
	}
}

}  // namespace VSTGUI
