/*
 * Wraps a single libsndfile handle that is either open or null, and moves samples as interleaved
 * floats whatever the file stores. Opening closes the previous file first, and reading or writing
 * without an open file does 0 frames. For output, outputFormatFor picks the format code that
 * openWrite checks and formatName puts into words.
 */
#include "tools/render/soundfile.h"

#include <algorithm>
#include <cctype>

namespace k39::render {

bool SoundFile::openRead (const std::string& path, std::string& error)
{
	close ();
	// libsndfile expects a zeroed format field when it opens a file for reading.
	info_ = {};
	file_ = sf_open (path.c_str (), SFM_READ, &info_);
	if (!file_)
	{
		error = "cannot read " + path + ": " + sf_strerror (nullptr);
		return false;
	}
	return true;
}

bool SoundFile::openWrite (const std::string& path, int format, int channels, int sampleRate, std::string& error)
{
	close ();
	info_ = {};
	info_.format = format;
	info_.channels = channels;
	info_.samplerate = sampleRate;
	// Checked before sf_open, which would create or truncate the file even for a combination that
	// cannot be written.
	if (!sf_format_check (&info_))
	{
		error = "cannot write " + formatName (format) + " with " + std::to_string (channels) + " channel(s) at " +
		        std::to_string (sampleRate) + " Hz";
		return false;
	}
	file_ = sf_open (path.c_str (), SFM_WRITE, &info_);
	if (!file_)
	{
		error = "cannot write " + path + ": " + sf_strerror (nullptr);
		return false;
	}
	// Float data into a PCM file: clip at full scale instead of wrapping around.
	sf_command (file_, SFC_SET_CLIPPING, nullptr, SF_TRUE);
	return true;
}

bool SoundFile::close ()
{
	if (!file_)
		return true;
	const int result = sf_close (file_);
	// The handle is gone whatever sf_close returned, so a second call does nothing and returns
	// true. The destructor drops the result; a caller who needs it must close explicitly.
	file_ = nullptr;
	return result == 0;
}

sf_count_t SoundFile::read (float* interleaved, sf_count_t frames)
{
	return file_ ? sf_readf_float (file_, interleaved, frames) : 0;
}

sf_count_t SoundFile::write (const float* interleaved, sf_count_t frames)
{
	return file_ ? sf_writef_float (file_, interleaved, frames) : 0;
}

std::string SoundFile::lastError () const { return sf_strerror (file_); }

bool outputFormatFor (const std::string& path, int& format, std::string& error)
{
	const auto dot = path.find_last_of ('.');
	const auto slash = path.find_last_of ('/');
	std::string ext;
	// A dot counts only after the last slash: "out.d/take" has no extension.
	if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
		ext = path.substr (dot + 1);
	// The unsigned char matters because tolower is undefined for negative values.
	std::transform (ext.begin (), ext.end (), ext.begin (),
	                [] (unsigned char c) { return static_cast<char> (std::tolower (c)); });

	if (ext == "wav")
		format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
	else if (ext == "aif" || ext == "aiff" || ext == "aifc")
		format = SF_FORMAT_AIFF | SF_FORMAT_FLOAT;
	else if (ext == "flac")
		format = SF_FORMAT_FLAC | SF_FORMAT_PCM_24;
	else
	{
		error = "unsupported output format '" + (ext.empty () ? std::string ("(no extension)") : "." + ext) + "' for " +
		        path + " (use .wav, .flac, .aif or .aiff)";
		return false;
	}
	return true;
}

std::string formatName (int format)
{
	std::string name;
	// A format code combines container and encoding, so each is masked out and named separately.
	switch (format & SF_FORMAT_TYPEMASK)
	{
		case SF_FORMAT_WAV:
			name = "WAV";
			break;
		case SF_FORMAT_AIFF:
			name = "AIFF";
			break;
		case SF_FORMAT_FLAC:
			name = "FLAC";
			break;
		default:
			name = "sound file";
			break;
	}
	switch (format & SF_FORMAT_SUBMASK)
	{
		case SF_FORMAT_FLOAT:
			name += ", 32-bit float";
			break;
		case SF_FORMAT_PCM_24:
			name += ", 24-bit PCM";
			break;
		default:
			break;
	}
	return name;
}

}  // namespace k39::render
