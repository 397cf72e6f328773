/* Compressed form of documents: a zlib stream (RFC 1950 around RFC 1951
 * deflate data). The writer uses fixed Huffman codes over a small LZ77
 * matcher; the reader accepts every block type, so the output of any
 * conforming deflate writer reads back. */
#ifndef VESTROL_FIELDS_RTF_FLATE_H
#define VESTROL_FIELDS_RTF_FLATE_H

#include <cstddef>
#include <vector>

/* The zlib stream of num_bytes bytes. */
std::vector<unsigned char> rtf_flate_comprime(const unsigned char *datos, size_t num_bytes);

/* Inflates a zlib stream into *salida. False (and *salida emptied) when the
 * data are damaged, cut, followed by anything but nothing, fail their
 * checksum, or would inflate to more than limite bytes. */
bool rtf_flate_descomprime(const unsigned char *datos, size_t num_bytes, size_t limite,
                           std::vector<unsigned char> *salida);

#endif
