#include "dialogsession.h"
#include "dialogprogram.h"
#include "runloophandler.h"
#include "x11frame.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace VSTGUI {
namespace Platform {
namespace X11 {

using namespace Steinberg;

// The run loop holds these while they are registered; they forward to the session until it
// detaches them.
class DialogAnswerHandler final : public RunLoopHandler<Linux::IEventHandler>
{
public:
	explicit DialogAnswerHandler (DialogSession* session)
	    : session_ (session)
	{}
	void detach () { session_ = nullptr; }
	void PLUGIN_API onFDIsSet (Linux::FileDescriptor) override
	{
		if (session_)
			session_->onAnswerReadable ();
	}

private:
	DialogSession* session_;
};

class DialogReapTimer final : public RunLoopHandler<Linux::ITimerHandler>
{
public:
	explicit DialogReapTimer (DialogSession* session)
	    : session_ (session)
	{}
	void detach () { session_ = nullptr; }
	void PLUGIN_API onTimer () override
	{
		if (session_)
			session_->onReapTimer ();
	}

private:
	DialogSession* session_;
};

DialogSession::DialogSession (Linux::IRunLoop* runLoop, bool allowMultiple, FileDialogDone done)
    : runLoop_ (runLoop)
    , allowMultiple_ (allowMultiple)
    , done_ (std::move (done))
{
	runLoop_->addRef ();
}

std::unique_ptr<DialogSession> DialogSession::start (const FileDialogRequest& request, Linux::IRunLoop* runLoop,
                                                     FileDialogDone done)
{
	if (!runLoop || !done)
		return nullptr;
	std::unique_ptr<DialogSession> session (new DialogSession (runLoop, request.allowMultiple, std::move (done)));
	if (!spawnDialogProgram (dialogCommand (request), session->pid_, session->answerFd_))
		return nullptr;
	fcntl (session->answerFd_, F_SETFL, fcntl (session->answerFd_, F_GETFL) | O_NONBLOCK);
	session->answerHandler_ = new DialogAnswerHandler (session.get ());
	if (runLoop->registerEventHandler (session->answerHandler_, session->answerFd_) != kResultOk)
		return nullptr;  // the destructor ends the program
	return session;
}

DialogSession::~DialogSession ()
{
	stopWatchingAnswer ();
	if (reapTimer_)
	{
		runLoop_->unregisterTimer (reapTimer_);
		reapTimer_->detach ();
		reapTimer_->release ();
		reapTimer_ = nullptr;
	}
	if (pid_ > 0 && !tryReap ())
	{
		// Asked to go first; a program that does not go within a moment is killed.
		kill (pid_, SIGTERM);
		for (int i = 0; i < 20 && !tryReap (); ++i)
			std::this_thread::sleep_for (std::chrono::milliseconds (5));
		if (pid_ > 0)
		{
			kill (pid_, SIGKILL);
			while (waitpid (pid_, nullptr, 0) < 0 && errno == EINTR)
			{}
			pid_ = -1;
		}
	}
	runLoop_->release ();
}

void DialogSession::stopWatchingAnswer ()
{
	if (answerHandler_)
	{
		runLoop_->unregisterEventHandler (answerHandler_);
		answerHandler_->detach ();
		answerHandler_->release ();
		answerHandler_ = nullptr;
	}
	if (answerFd_ >= 0)
	{
		close (answerFd_);
		answerFd_ = -1;
	}
}

// True once the program is gone; exitConfirmed_ then tells how it ended.
bool DialogSession::tryReap ()
{
	if (pid_ <= 0)
		return true;
	int status = 0;
	pid_t waited;
	do
	{
		waited = waitpid (pid_, &status, WNOHANG);
	} while (waited < 0 && errno == EINTR);
	if (waited == 0)
		return false;
	exitConfirmed_ = confirmedBy (waited, status, errno);
	pid_ = -1;
	return true;
}

void DialogSession::onAnswerReadable ()
{
	char buffer[4096];
	for (;;)
	{
		const ssize_t count = read (answerFd_, buffer, sizeof (buffer));
		if (count > 0)
		{
			appendAnswer (output_, buffer, static_cast<size_t> (count));
			continue;
		}
		if (count < 0 && errno == EINTR)
			continue;
		if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
			return;  // more later
		break;       // the program closed its output
	}
	stopWatchingAnswer ();
	if (tryReap ())
	{
		finish (exitConfirmed_);
		return;
	}
	// Its output is closed but it has not exited yet: look again shortly.
	reapTimer_ = new DialogReapTimer (this);
	if (runLoop_->registerTimer (reapTimer_, kReapIntervalMs) != kResultOk)
	{
		reapTimer_->release ();
		reapTimer_ = nullptr;
		finish (false);
	}
}

void DialogSession::onReapTimer ()
{
	if (!tryReap ())
		return;
	runLoop_->unregisterTimer (reapTimer_);
	reapTimer_->detach ();
	reapTimer_->release ();
	reapTimer_ = nullptr;
	finish (exitConfirmed_);
}

void DialogSession::finish (bool confirmed)
{
	if (finished_)
		return;
	finished_ = true;
	std::vector<std::string> selected;
	if (confirmed)
		parseAnswer (std::move (output_), allowMultiple_, selected);
	// The callback may destroy this session: nothing of it is touched afterwards.
	FileDialogDone done = std::move (done_);
	const bool chosen = confirmed && !selected.empty ();
	done (chosen, std::move (selected));
}

}  // namespace X11

std::unique_ptr<IFileDialogSession> startFileDialog (const FileDialogRequest& request, FileDialogDone done)
{
	auto* owner = dynamic_cast<X11::X11Frame*> (request.owner);
	if (!owner)
		return nullptr;
	return X11::DialogSession::start (request, owner->runLoop (), std::move (done));
}

}  // namespace Platform
}  // namespace VSTGUI
