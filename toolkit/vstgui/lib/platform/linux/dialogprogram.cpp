#include "dialogprogram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace VSTGUI {
namespace Platform {
namespace X11 {

namespace {

// Only absolute PATH entries are searched: an empty or relative entry would run a program from
// whatever the host's working directory happens to be.
std::string findOnPath (const char* program)
{
	const char* path = std::getenv ("PATH");
	if (!path)
		return {};
	std::string entries (path);
	size_t start = 0;
	while (start <= entries.size ())
	{
		size_t end = entries.find (':', start);
		if (end == std::string::npos)
			end = entries.size ();
		const std::string dir = entries.substr (start, end - start);
		if (!dir.empty () && dir[0] == '/')
		{
			const std::string candidate = dir + "/" + program;
			struct stat info
			{};
			if (stat (candidate.c_str (), &info) == 0 && S_ISREG (info.st_mode) &&
			    access (candidate.c_str (), X_OK) == 0)
				return candidate;
		}
		start = end + 1;
	}
	return {};
}

std::string baseName (const std::string& path)
{
	const size_t slash = path.rfind ('/');
	return slash == std::string::npos ? path : path.substr (slash + 1);
}

}  // namespace

std::vector<std::string> dialogCommand (const FileDialogRequest& request)
{
	using Kind = FileDialogRequest::Kind;
	const auto& filters = request.filters;
	std::string startPath = request.initialDirectory;
	if (!startPath.empty () && startPath.back () != '/')
		startPath += '/';
	if (request.kind == Kind::kSaveFile)
		startPath += request.defaultSaveName;

	std::vector<std::string> command;
	std::string program = findOnPath ("zenity");
	if (!program.empty ())
	{
		command = {program, "--file-selection"};
		if (request.kind == Kind::kSaveFile)
		{
			command.push_back ("--save");
			command.push_back ("--confirm-overwrite");
		}
		else if (request.kind == Kind::kFolder)
		{
			command.push_back ("--directory");
		}
		if (request.allowMultiple && request.kind == Kind::kOpenFile)
		{
			command.push_back ("--multiple");
			command.push_back ("--separator=\n");
		}
		if (!request.title.empty ())
			command.push_back ("--title=" + request.title);
		if (!startPath.empty ())
			command.push_back ("--filename=" + startPath);
		if (request.kind != Kind::kFolder)
		{
			for (const auto& filter : filters)
				command.push_back ("--file-filter=" + filter.description + " | *." + filter.extension);
		}
		return command;
	}
	program = findOnPath ("kdialog");
	if (program.empty ())
		return command;
	command = {program};
	command.push_back (request.kind == Kind::kSaveFile ? "--getsavefilename"
	                   : request.kind == Kind::kFolder ? "--getexistingdirectory"
	                                                   : "--getopenfilename");
	if (startPath.empty ())
	{
		const char* home = std::getenv ("HOME");
		startPath = home && home[0] == '/' ? home : "/";
	}
	command.push_back (startPath);
	if (request.kind != Kind::kFolder && !filters.empty ())
	{
		std::string filterText;
		for (const auto& filter : filters)
		{
			if (!filterText.empty ())
				filterText += '\n';
			filterText += filter.description + " (*." + filter.extension + ")";
		}
		command.push_back (filterText);
	}
	if (request.allowMultiple && request.kind == Kind::kOpenFile)
	{
		command.push_back ("--multiple");
		command.push_back ("--separate-output");
	}
	if (!request.title.empty ())
	{
		command.push_back ("--title");
		command.push_back (request.title);
	}
	return command;
}

}  // namespace X11

namespace X11 {

bool spawnDialogProgram (const std::vector<std::string>& command, pid_t& pid, int& answerFd)
{
	if (command.empty ())
		return false;
	// argv[0] is the program's own name; the path goes to posix_spawn. No shell is involved.
	std::string programName = baseName (command[0]);
	std::vector<char*> argv;
	argv.push_back (&programName[0]);
	std::vector<std::string> arguments (command.begin () + 1, command.end ());
	for (auto& argument : arguments)
		argv.push_back (&argument[0]);
	argv.push_back (nullptr);

	int pipeFds[2];
	if (pipe2 (pipeFds, O_CLOEXEC) != 0)
		return false;
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init (&actions);
	posix_spawn_file_actions_addopen (&actions, 0, "/dev/null", O_RDONLY, 0);
	posix_spawn_file_actions_adddup2 (&actions, pipeFds[1], 1);
	const int spawned = posix_spawn (&pid, command[0].c_str (), &actions, nullptr, argv.data (), environ);
	posix_spawn_file_actions_destroy (&actions);
	close (pipeFds[1]);
	if (spawned != 0)
	{
		close (pipeFds[0]);
		return false;
	}
	answerFd = pipeFds[0];
	return true;
}

void appendAnswer (std::string& output, const char* data, size_t count)
{
	// Output beyond the bound is dropped; the caller keeps draining so the child never blocks on a
	// full pipe.
	const size_t room = kMaxDialogOutputBytes - std::min (output.size (), kMaxDialogOutputBytes);
	output.append (data, std::min (room, count));
}

bool confirmedBy (pid_t waited, int status, int waitError)
{
	// A host that ignores SIGCHLD reaps children itself: then the answer alone decides.
	return waited < 0 ? waitError == ECHILD : WIFEXITED (status) && WEXITSTATUS (status) == 0;
}

void parseAnswer (std::string output, bool allowMultiple, std::vector<std::string>& selected)
{
	selected.clear ();
	const size_t nul = output.find ('\0');
	if (nul != std::string::npos)
		output.resize (nul);
	size_t start = 0;
	while (start < output.size ())
	{
		size_t end = output.find ('\n', start);
		if (end == std::string::npos)
			end = output.size ();
		std::string line = output.substr (start, end - start);
		if (!line.empty () && line.back () == '\r')
			line.pop_back ();
		if (!line.empty ())
			selected.push_back (line);
		start = end + 1;
		if (!allowMultiple && !selected.empty ())
			break;
	}
}

}  // namespace X11

bool runFileDialog (const FileDialogRequest& request, std::vector<std::string>& selected)
{
	selected.clear ();
	pid_t pid = 0;
	int answerFd = -1;
	if (!X11::spawnDialogProgram (X11::dialogCommand (request), pid, answerFd))
		return false;

	// Modal: read the answer until the program exits.
	std::string output;
	char buffer[4096];
	for (;;)
	{
		const ssize_t count = read (answerFd, buffer, sizeof (buffer));
		if (count < 0 && errno == EINTR)
			continue;
		if (count <= 0)
			break;
		X11::appendAnswer (output, buffer, static_cast<size_t> (count));
	}
	close (answerFd);

	int status = 0;
	pid_t waited;
	do
	{
		waited = waitpid (pid, &status, 0);
	} while (waited < 0 && errno == EINTR);
	if (!X11::confirmedBy (waited, status, errno))
		return false;
	X11::parseAnswer (std::move (output), request.allowMultiple, selected);
	return !selected.empty ();
}

}  // namespace Platform
}  // namespace VSTGUI
