#pragma once
// A file dialog program watched from the host's run loop: its answer is read as it arrives, the
// program is reaped when it exits, and then the caller is told. Nothing here blocks the UI thread.
#include "../platformfiledialog.h"

#include "pluginterfaces/gui/iplugview.h"

#include <sys/types.h>

#include <string>

namespace VSTGUI {
namespace Platform {
namespace X11 {

class DialogAnswerHandler;
class DialogReapTimer;

class DialogSession final : public IFileDialogSession
{
public:
	// nullptr when the program cannot be started or the run loop does not take the watch.
	static std::unique_ptr<DialogSession> start (const FileDialogRequest& request, Steinberg::Linux::IRunLoop* runLoop,
	                                             FileDialogDone done);
	// Ends a program still running (terminated, then killed if it does not go) and reaps it.
	~DialogSession () override;

	void onAnswerReadable ();
	void onReapTimer ();

	// How often an exited-looking program (its answer closed) is checked for its exit.
	static constexpr Steinberg::Linux::TimerInterval kReapIntervalMs = 10;

private:
	DialogSession (Steinberg::Linux::IRunLoop* runLoop, bool allowMultiple, FileDialogDone done);
	void stopWatchingAnswer ();
	bool tryReap ();
	void finish (bool confirmed);

	Steinberg::Linux::IRunLoop* runLoop_;
	bool allowMultiple_;
	FileDialogDone done_;
	pid_t pid_ = -1;
	int answerFd_ = -1;
	std::string output_;
	DialogAnswerHandler* answerHandler_ = nullptr;
	DialogReapTimer* reapTimer_ = nullptr;
	bool exitConfirmed_ = false;
	bool finished_ = false;
};

}  // namespace X11
}  // namespace Platform
}  // namespace VSTGUI
