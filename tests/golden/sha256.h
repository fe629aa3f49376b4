// SHA-256 of a byte stream (FIPS 180-4), for the digests of the golden renders.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace k39::test {

class Sha256
{
public:
	Sha256 ();
	void add (const void* data, size_t size);
	// The digest as 64 lowercase hexadecimal digits; the object is spent afterwards.
	std::string hex ();

private:
	void compress (const uint8_t* block);

	std::array<uint32_t, 8> state;
	std::array<uint8_t, 64> buffer{};
	size_t buffered = 0;
	uint64_t totalBytes = 0;
};

}  // namespace k39::test
