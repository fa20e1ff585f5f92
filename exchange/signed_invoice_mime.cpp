// The signed part of a ".m7m": GMime stays in this unit, outside the unity batches, since its
// glib headers clash with Qt's keywords when they meet in one translation unit.
#include <gmime/gmime.h>

#include <memory>
#include <mutex>

#include "exchange/signed_invoice_files.h"

namespace exchange {

namespace signed_invoice_mime {

struct Unref {
  void operator()(gpointer p) const {
    if (p) g_object_unref(p);
  }
};
template <typename T>
using Ref = std::unique_ptr<T, Unref>;

bool IsSignedPart(GMimeObject* object) {
  if (!GMIME_IS_PART(object)) return false;
  GMimeContentType* type = g_mime_object_get_content_type(object);
  const char* sub = type ? g_mime_content_type_get_media_subtype(type) : nullptr;
  if (sub && (g_ascii_strcasecmp(sub, "pkcs7-mime") == 0 || g_ascii_strcasecmp(sub, "x-pkcs7-mime") == 0)) return true;
  const char* name = g_mime_part_get_filename(GMIME_PART(object));
  if (!name) return false;
  gchar* lower = g_ascii_strdown(name, -1);
  const bool p7m = g_str_has_suffix(lower, ".p7m");
  g_free(lower);
  return p7m;
}

QByteArray Decoded(GMimePart* part) {
  GMimeDataWrapper* wrapper = g_mime_part_get_content(part);
  if (!wrapper) return {};
  Ref<GMimeStream> out(g_mime_stream_mem_new());
  g_mime_data_wrapper_write_to_stream(wrapper, out.get());
  GByteArray* array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out.get()));
  return QByteArray(reinterpret_cast<const char*>(array->data), int(array->len));
}

// Depth-first over the parts; a hostile message cannot nest deeper than this.
GMimeObject* FindSigned(GMimeObject* object, int depth) {
  if (!object || depth > 20) return nullptr;
  if (IsSignedPart(object)) return object;
  if (GMIME_IS_MULTIPART(object)) {
    GMimeMultipart* multi = GMIME_MULTIPART(object);
    for (int i = 0; i < g_mime_multipart_get_count(multi); ++i)
      if (GMimeObject* found = FindSigned(g_mime_multipart_get_part(multi, i), depth + 1)) return found;
  }
  if (GMIME_IS_MESSAGE_PART(object))
    return FindSigned(g_mime_message_get_mime_part(g_mime_message_part_get_message(GMIME_MESSAGE_PART(object))),
                      depth + 1);
  return nullptr;
}

}  // namespace signed_invoice_mime

QByteArray SignedPartOfMimeMessage(const QByteArray& bytes) {
  using namespace signed_invoice_mime;
  static std::once_flag once;  // the one set-up of the run
  std::call_once(once, [] { g_mime_init(); });
  Ref<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.constData(), std::size_t(bytes.size())));
  Ref<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
  Ref<GMimeObject> top(g_mime_parser_construct_part(parser.get(), nullptr));
  GMimeObject* signedPart = FindSigned(top.get(), 0);
  return signedPart ? Decoded(GMIME_PART(signedPart)) : QByteArray();
}

}  // namespace exchange
