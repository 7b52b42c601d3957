// The telnet codec on libtelnet, which keeps each option's state by the
// Q method (RFC 1143), so that the two sides never loop on answers.
#include "doorkit/telnet_codec.h"

// libtelnet.h uses size_t and va_list without including their headers.
#include <libtelnet.h>

#include <cstdarg>
#include <cstddef>
#include <new>

namespace zorb {

struct TelnetCodec {
  telnet_t* telnet = nullptr;
  std::string* data = nullptr;  // where the current call's data goes
  std::string* sent = nullptr;  // where the current call's bytes for the client go
  bool afterCr = false;
};

namespace {

// Echo and suppress-go-ahead from this side; suppress-go-ahead from the
// client too. Options not listed are refused.
const telnet_telopt_t kOptions[] = {
    {TELNET_TELOPT_ECHO, TELNET_WILL, TELNET_DONT},
    {TELNET_TELOPT_SGA, TELNET_WILL, TELNET_DO},
    {-1, 0, 0},
};

void OnEvent(telnet_t*, telnet_event_t* event, void* user) {
  TelnetCodec& codec = *static_cast<TelnetCodec*>(user);
  switch (event->type) {
    case TELNET_EV_DATA:
      if (codec.data)
        FoldTelnetEnter(codec.afterCr, std::string_view(event->data.buffer, event->data.size),
                        *codec.data);
      break;
    case TELNET_EV_SEND:
      if (codec.sent) codec.sent->append(event->data.buffer, event->data.size);
      break;
    default:
      break;  // commands, negotiation results and a client's protocol errors carry no data
  }
}

}  // namespace

void TelnetCodecFree::operator()(TelnetCodec* codec) const {
  if (codec == nullptr) return;
  if (codec->telnet) telnet_free(codec->telnet);
  delete codec;
}

TelnetCodecPtr NewTelnetCodec() {
  TelnetCodecPtr codec(new TelnetCodec);
  codec->telnet = telnet_init(kOptions, OnEvent, 0, codec.get());
  if (codec->telnet == nullptr) throw std::bad_alloc();
  return codec;
}

std::string TelnetOffer(TelnetCodec& codec) {
  std::string out;
  codec.sent = &out;
  telnet_negotiate(codec.telnet, TELNET_WILL, TELNET_TELOPT_ECHO);
  telnet_negotiate(codec.telnet, TELNET_WILL, TELNET_TELOPT_SGA);
  codec.sent = nullptr;
  return out;
}

void TelnetReceive(TelnetCodec& codec, std::string_view received, std::string& data,
                   std::string& replies) {
  codec.data = &data;
  codec.sent = &replies;
  telnet_recv(codec.telnet, received.data(), received.size());
  codec.data = nullptr;
  codec.sent = nullptr;
}

std::string TelnetEncode(TelnetCodec& codec, std::string_view data) {
  std::string out;
  out.reserve(data.size() + 8);
  codec.sent = &out;
  telnet_send(codec.telnet, data.data(), data.size());
  codec.sent = nullptr;
  return out;
}

}  // namespace zorb
