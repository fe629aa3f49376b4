#include "hostlib/realtimeprobe.h"

#if !defined(K39_REALTIME_PROBE_DISABLED)

#include <dlfcn.h>
#include <pthread.h>

#include <cstddef>

extern "C" {
void* __libc_malloc (size_t size);
void* __libc_calloc (size_t count, size_t size);
void* __libc_realloc (void* ptr, size_t size);
void* __libc_memalign (size_t alignment, size_t size);
void __libc_free (void* ptr);
}

namespace {

// Plain thread-locals with constant initialisation: reading them never allocates.
thread_local bool tWatching = false;
thread_local long tAllocations = 0;
thread_local long tFrees = 0;
thread_local long tLocks = 0;

using MutexFunction = int (*) (pthread_mutex_t*);
MutexFunction realLock = nullptr;
MutexFunction realTryLock = nullptr;

// Resolved once at start-up, before anything is watched (dlsym may allocate).
struct ResolveMutexFunctions
{
	ResolveMutexFunctions ()
	{
		realLock = reinterpret_cast<MutexFunction> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
		realTryLock = reinterpret_cast<MutexFunction> (dlsym (RTLD_NEXT, "pthread_mutex_trylock"));
	}
} resolveMutexFunctions;

inline void countAllocation ()
{
	if (tWatching)
		++tAllocations;
}

}  // namespace

extern "C" {

void* malloc (size_t size)
{
	countAllocation ();
	return __libc_malloc (size);
}

void* calloc (size_t count, size_t size)
{
	countAllocation ();
	return __libc_calloc (count, size);
}

void* realloc (void* ptr, size_t size)
{
	countAllocation ();
	return __libc_realloc (ptr, size);
}

void* memalign (size_t alignment, size_t size)
{
	countAllocation ();
	return __libc_memalign (alignment, size);
}

void* aligned_alloc (size_t alignment, size_t size)
{
	countAllocation ();
	return __libc_memalign (alignment, size);
}

int posix_memalign (void** out, size_t alignment, size_t size)
{
	countAllocation ();
	void* p = __libc_memalign (alignment, size);
	if (!p)
		return 12;  // ENOMEM
	*out = p;
	return 0;
}

void free (void* ptr)
{
	if (tWatching && ptr)
		++tFrees;
	__libc_free (ptr);
}

int pthread_mutex_lock (pthread_mutex_t* mutex)
{
	if (tWatching)
		++tLocks;
	return realLock ? realLock (mutex) : 0;
}

int pthread_mutex_trylock (pthread_mutex_t* mutex)
{
	if (tWatching)
		++tLocks;
	return realTryLock ? realTryLock (mutex) : 0;
}

}  // extern "C"

namespace k39::host {

bool RealtimeProbe::available () { return realLock != nullptr; }

void RealtimeProbe::begin ()
{
	tAllocations = tFrees = tLocks = 0;
	tWatching = true;
}

RealtimeCounts RealtimeProbe::end ()
{
	tWatching = false;
	RealtimeCounts counts;
	counts.allocations = tAllocations;
	counts.frees = tFrees;
	counts.locks = tLocks;
	return counts;
}

}  // namespace k39::host

#else

namespace k39::host {
bool RealtimeProbe::available () { return false; }
void RealtimeProbe::begin () {}
RealtimeCounts RealtimeProbe::end () { return {}; }
}  // namespace k39::host

#endif
