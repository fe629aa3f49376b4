// Identifiers of the messages exchanged between processor and controller.
#pragma once

namespace k39 {

// The coefficient set for the oversampling filters, controller -> processor.
inline constexpr const char* kCoefficientMessageId = "CoefficientMessage";
inline constexpr const char* kCoefficientAttr = "Coeffs";
inline constexpr int kCoefficientValueCount = 20;  // two blocks of ten doubles
inline constexpr int kCoefficientPayloadBytes = kCoefficientValueCount * 8;

// The test block sent after a text message by the editor's send button.
inline constexpr const char* kBinaryMessageId = "BinaryMessage";
inline constexpr const char* kBinaryAttr = "MyData";
inline constexpr int kBinaryPayloadBytes = 100;

}  // namespace k39
