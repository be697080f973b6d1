// Serves a built site on 127.0.0.1 until stopped: node serve.mjs [site folder] [port].
import { serveSite } from "./lib/siteServer.mjs";

const folder = process.argv[2] || new URL("../../build-web/site", import.meta.url).pathname;
const port = Number(process.argv[3] || 8080);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`serve.mjs: the port must be a number from 0 to 65535, not ${process.argv[3]}`);
  process.exit(2);
}
const site = await serveSite(folder, port);
console.log(`Keyvora is served at ${site.url} (Ctrl+C stops it)`);
