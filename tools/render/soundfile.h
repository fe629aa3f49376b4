// Sound files through libsndfile: reading any format it reads, writing WAV, FLAC or AIFF.
#pragma once

#include <sndfile.h>

#include <string>

namespace k39::render {

class SoundFile
{
public:
	SoundFile () = default;
	~SoundFile () { close (); }
	SoundFile (const SoundFile&) = delete;
	SoundFile& operator= (const SoundFile&) = delete;

	bool openRead (const std::string& path, std::string& error);
	// Opens for writing with the format that outputFormatFor gives for the path.
	bool openWrite (const std::string& path, int format, int channels, int sampleRate, std::string& error);
	// Closes the file; false if libsndfile reported an error on closing (e.g. a full disk).
	bool close ();

	// Interleaved frames; return the number of frames done.
	sf_count_t read (float* interleaved, sf_count_t frames);
	sf_count_t write (const float* interleaved, sf_count_t frames);

	const SF_INFO& info () const { return info_; }
	std::string lastError () const;

private:
	SNDFILE* file_ = nullptr;
	SF_INFO info_{};
};

// The libsndfile format written for an output path, chosen by its extension: .wav and
// .aif/.aiff/.aifc as 32-bit float, .flac as 24-bit PCM. False for any other extension.
bool outputFormatFor (const std::string& path, int& format, std::string& error);

// A readable name of a format, e.g. "WAV, 32-bit float".
std::string formatName (int format);

}  // namespace k39::render
