-- Settings of a PostgreSQL database of the suite, kept by the database itself (ALTER DATABASE),
-- so that every connection gets them. Run by its owner before the schema, and again on every
-- copy of a database (CREATE DATABASE ... TEMPLATE does not copy them).
--   - search_path "suite, public": the suite's "=", "<>", LIKE, LTRIM and RTRIM for citext come
--     before citext's own (see postgres/esquema.sql).
--   - DateStyle 'ISO, DMY': a date written as text '31/12/2025' reads day first, as on the
--     suite's Spanish SQL Server; dates come back as 'yyyy-mm-dd'.
-- The database must fold case for every letter: lower('ÑÁ') must give 'ñá'.

DO $$
BEGIN
    IF lower('ÑÁ') <> 'ñá' THEN
        RAISE EXCEPTION 'La base % necesita un LC_CTYPE UTF-8 que conozca mayúsculas y minúsculas (por ejemplo C.UTF-8)', current_database();
    END IF;
    EXECUTE format('ALTER DATABASE %I SET search_path = suite, public', current_database());
    EXECUTE format('ALTER DATABASE %I SET datestyle = %L', current_database(), 'ISO, DMY');
END
$$;

SET search_path = suite, public;
SET datestyle = 'ISO, DMY';
